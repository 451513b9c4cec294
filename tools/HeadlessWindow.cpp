#include "HeadlessWindow.h"

#include "ScriptedMessageBox.h"
#include "platform/Form.h"
#include "platform/Twips.h"

#include <cmath>

using platform::Control;
using platform::toPixels;

namespace {

// A picture box's single border is a sunken edge two pixels wide; its
// children lie inside it.
constexpr int SingleBorder = 2;

int borderOf(const Control& box)
{
    return static_cast<const platform::PictureBox&>(box).BorderStyle() == 1 ? SingleBorder : 0;
}

PixelRect imageRect(const platform::Image& image)
{
    constexpr double px = platform::TwipsPerPixel;
    if (!image.Stretch())
        return {toPixels(image.Left()), toPixels(image.Top()), image.Picture().width(),
                image.Picture().height()};
    // A stretched picture covers every pixel its edges touch.
    const auto left = static_cast<int>(std::floor(image.Left() / px));
    const auto top = static_cast<int>(std::floor(image.Top() / px));
    const auto right = static_cast<int>(std::ceil((image.Left() + image.Width()) / px));
    const auto bottom = static_cast<int>(std::ceil((image.Top() + image.Height()) / px));
    return {left, top, right - left, bottom - top};
}

} // namespace

HeadlessWindow::HeadlessWindow(platform::Form& form, const ScriptedMessageBox& box)
    : form_(form), box_(box)
{}

void HeadlessWindow::show()
{
    shown_ = true;
    // The tab order runs from the bottom of the stacking order up, the
    // window's own controls before those on a panel.
    const auto& controls = form_.controls();
    for (bool contained : {false, true}) {
        for (auto it = controls.rbegin(); it != controls.rend() && !focused_; ++it) {
            Control& c = **it;
            if ((c.Container() != nullptr) != contained ||
                c.kind() != Control::Kind::CommandButton || !shownWithContainers(c))
                continue;
            auto& button = static_cast<platform::CommandButton&>(c);
            if (button.TabStop())
                focused_ = &button;
        }
    }
}

std::string HeadlessWindow::focus() const
{
    // While the modal box is up, the keyboard is the box's.
    if (box_.isOpen() || !focused_)
        return {};
    return focused_->Name();
}

PixelRect HeadlessWindow::pixelRect(const Control& control) const
{
    if (control.kind() == Control::Kind::Image)
        return imageRect(static_cast<const platform::Image&>(control));
    PixelRect rect{toPixels(control.Left()), toPixels(control.Top()), toPixels(control.Width()),
                   toPixels(control.Height())};
    if (const Control* box = control.Container()) {
        const PixelRect outer = pixelRect(*box);
        rect.x += outer.x + borderOf(*box);
        rect.y += outer.y + borderOf(*box);
    }
    return rect;
}

bool HeadlessWindow::inClientArea(int x, int y) const
{
    return PixelRect{0, 0, toPixels(form_.ScaleWidth()), toPixels(form_.ScaleHeight())}.contains(x,
                                                                                                 y);
}

Control* HeadlessWindow::controlAt(int x, int y) const
{
    // A panel passes the point on to whichever of its own controls lies there.
    Control* found = nullptr;
    while (Control* inner = topmostAt(found, x, y))
        found = inner;
    return found;
}

Control* HeadlessWindow::topmostAt(const Control* container, int x, int y) const
{
    for (Control* c : form_.controls())
        if (c->Container() == container && windowed(*c) && c->Visible() &&
            pixelRect(*c).contains(x, y))
            return c;
    return nullptr;
}

bool HeadlessWindow::windowed(const Control& control) const
{
    return control.kind() == Control::Kind::PictureBox ||
           control.kind() == Control::Kind::CommandButton;
}

bool HeadlessWindow::shownWithContainers(const Control& control) const
{
    for (const Control* c = &control; c; c = c->Container())
        if (!c->Visible())
            return false;
    return true;
}
