/*
 * Shows a form inside a web page: painted pixels go to the page's canvas, and each command button
 * gets a button of the page's own. Keys, clicks and timer ticks come in through the methods here
 * and go on to the form or its WindowInput, whose answer may move the focus. Changes come back
 * through the observer calls: a timer's is passed to the page at once, while others wait for the
 * next present(). Both sides know a button by its index in form_.controls(), so that order must
 * not change while the window lives.
 */
#include "WebFormWindow.h"

#include <emscripten.h>

#include <algorithm>

namespace webbackend {

using platform::Control;

namespace {

// clang-format off
EM_JS(void, drawCanvas, (const std::uint8_t* rgba, int width, int height, int x, int y,
                        int areaWidth, int areaHeight), {
    Module.page.draw(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                     x, y, areaWidth, areaHeight);
});
// The body is JavaScript, to which strings come as addresses in the program's memory and truth
// values as numbers. Hence UTF8ToString, which copies the text out during the call, and the tests
// against 0.
EM_JS(void, makeButton, (int index, const char* name, const char* caption, int isDefault,
                        int tabStop), {
    Module.page.makeButton(index, UTF8ToString(name), UTF8ToString(caption), isDefault !== 0,
                           tabStop !== 0);
});
EM_JS(void, placeButton, (int index, int x, int y, int width, int height, int shown,
                         int centreX, int centreY), {
    Module.page.placeButton(index, x, y, width, height, shown !== 0, centreX, centreY);
});
// The form's back button, which a pad's B clicks: the page knows by it when
// what it closes is open.
EM_JS(void, backButton, (int index), {
    Module.page.backButton(index);
});
EM_JS(void, focusButton, (int index), {
    Module.page.focusButton(index);
});
EM_JS(void, runTimer, (int period), {
    Module.page.runTimer(period);
});
// clang-format on

} // namespace

// The pixel buffer takes its size from the compositor, which has to be built before it. It has
// four bytes for each pixel: 640 by 480 would take 1,228,800.
WebFormWindow::WebFormWindow(platform::Form& form, const platform::TextFace& face)
    : form_(form), compositor_(form, face), rules_(form),
      rgba_(std::size_t(compositor_.width()) * std::size_t(compositor_.height()) * 4)
{
    const auto& controls = form_.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i]->kind() == Control::Kind::Timer)
            timer_ = static_cast<platform::Timer*>(controls[i]);
        if (controls[i]->kind() == Control::Kind::CommandButton) {
            const auto& button = static_cast<const platform::CommandButton&>(*controls[i]);
            makeButton(int(i), button.Name().c_str(), button.Caption().c_str(), button.Default(),
                       button.TabStop());
            if (&button == form_.backButton())
                backButton(int(i));
        }
    }
    // The form keeps this function, which uses the window's compositor; the destructor takes it
    // back so that the form is not left calling into a window that is gone.
    form_.setLineHeights([this](const platform::PictureBox&) { return compositor_.lineHeight(); });
    form_.addObserver(this, Rank::Screen);
}

WebFormWindow::~WebFormWindow()
{
    form_.removeObserver(this);
    form_.setLineHeights(nullptr);
}

// Gives null for an index that is no control's, negative ones included.
Control* WebFormWindow::control(int index) const
{
    const auto& controls = form_.controls();
    return index >= 0 && std::size_t(index) < controls.size() ? controls[std::size_t(index)]
                                                              : nullptr;
}

void WebFormWindow::show()
{
    focus_.windowShown();
    present();
}

void WebFormWindow::key(bool down, int keyCode, int shift, bool repeat)
{
    // The page has kept the window's keys from the browser already
    // (WindowInput::keeps): it must say so before the game has run.
    answered(down ? input_.keyDown(keyCode, shift, repeat, focus_.button())
                  : input_.keyUp(keyCode, shift, repeat, focus_.button()));
}

void WebFormWindow::click(platform::CommandButton& button)
{
    answered(input_.click(button));
}

void WebFormWindow::back()
{
    answered(input_.back());
}

void WebFormWindow::answered(const platform::WindowInput::Answer& answer)
{
    if (!focus_.follow(answer))
        return;
    // A focus moved also brings the page's focus back to the button from
    // wherever a click beside the game left it.
    focusShown_ = false;
    followFocus();
}

// Tells the page to focus a button only when it comes into sight, or when answered() has cleared
// focusShown_. A focused button covered by a panel sets focusShown_ to false; once uncovered it is
// focused a single time, and further calls do nothing until it is hidden again or the focus moves.
void WebFormWindow::followFocus()
{
    platform::CommandButton* button = focus_.button();
    const bool shown = button && rules_.inSight(*button);
    if (shown && !focusShown_) {
        const auto& controls = form_.controls();
        focusButton(int(std::find(controls.begin(), controls.end(), button) - controls.begin()));
    }
    focusShown_ = shown;
}

void WebFormWindow::present()
{
    const std::vector<std::uint32_t>& pixels = compositor_.paint();
    const auto width = std::size_t(compositor_.width());
    // The areas are read after paint(), so that they belong to the painting just made. Pixels
    // outside them keep what earlier calls put in rgba_.
    for (const platform::Rect& area : compositor_.redrawn()) {
        for (int y = area.y; y < area.bottom(); ++y)
            for (int x = area.x; x < area.right(); ++x) {
                const std::size_t i = std::size_t(y) * width + std::size_t(x);
                const std::uint32_t argb = pixels[i];
                // The canvas wants bytes in the order red, green, blue, alpha, so 0x00FF8040
                // becomes 255, 128, 64, 255. The alpha is set to opaque whatever the pixel's top
                // byte holds.
                rgba_[4 * i] = std::uint8_t(argb >> 16);
                rgba_[4 * i + 1] = std::uint8_t(argb >> 8);
                rgba_[4 * i + 2] = std::uint8_t(argb);
                rgba_[4 * i + 3] = 0xFF;
            }
        drawCanvas(rgba_.data(), compositor_.width(), compositor_.height(), area.x, area.y,
                   area.width, area.height);
    }
    // However many controls changed since the last call, the buttons are placed once.
    if (buttonsStale_)
        placeButtons();
    buttonsStale_ = false;
}

void WebFormWindow::placeButtons()
{
    const auto& controls = form_.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& c = *controls[i];
        if (c.kind() != Control::Kind::CommandButton)
            continue;
        // A button under a picture box, the panel say, cannot be seen or clicked.
        const bool shown = rules_.inSight(c);
        const platform::Rect place = rules_.place(c);
        const platform::Point centre = rules_.centre(c);
        // Sent for buttons out of sight too, with shown false, since the page's buttons are made
        // once and have to be told when to hide.
        placeButton(int(i), place.x, place.y, place.width, place.height, shown, centre.x, centre.y);
    }
    // Comes after the loop, so that the page knows the focused button's new place before it is
    // asked to focus it.
    followFocus();
}

// A picture box shown, hidden or moved can cover or uncover a button, so changes to kinds other
// than timers and images mark the buttons stale. An image's change leaves them as placed.
void WebFormWindow::controlChanged(Control& control)
{
    if (control.kind() == Control::Kind::Timer)
        syncTimer(static_cast<platform::Timer&>(control));
    else if (control.kind() != Control::Kind::Image)
        buttonsStale_ = true;
}

void WebFormWindow::messageBoxOpening()
{
    // The crash shows behind the box, as the tick left it.
    present();
}

// False when the form has no timer; otherwise the form's own answer.
bool WebFormWindow::tick()
{
    return timer_ && form_.timer(*timer_);
}

void WebFormWindow::syncTimer(platform::Timer& timer)
{
    // The timer that changed last is the one tick() runs, so that it matches the period the page
    // is given.
    timer_ = &timer;
    runTimer(timer.effectivePeriod());
}

} // namespace webbackend
