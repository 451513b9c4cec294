/*
 * Routes scripted input to a form and checks what the form prints. Keys and clicks go through
 * input_, and focus_ then follows its answer, so the next key meets the button focused by then.
 * The form reports its prints here as long as this window is registered as its observer. Both form
 * and face must outlive the window.
 */
#include "replay/HeadlessWindow.h"

#include "replay/ScriptedMessageBox.h"

#include "platform/forms/PictureBox.h"

#include <cstdio>
#include <cstdlib>

HeadlessWindow::HeadlessWindow(platform::Form& form, const platform::TextFace& face,
                               const ScriptedMessageBox& box)
    : form_(form), face_(face), rules_(form), box_(box), input_(form)
{
    form_.setLineHeights([&face](const platform::PictureBox&) { return face.lineTwips(); });
    form_.addObserver(this, Rank::Screen);
}

HeadlessWindow::~HeadlessWindow()
{
    form_.removeObserver(this);
    // The measuring function holds a reference to face, so it must not stay in the form once this
    // window is gone.
    form_.setLineHeights(nullptr);
}

void HeadlessWindow::controlPrinted(platform::PictureBox& box, const platform::PrintedText& print)
{
    for (char32_t code : platform::decodeUtf8(print.text))
        if (!face_.find(code)) {
            std::fprintf(stderr, "%s printed \"%s\": the print face has no U+%04X\n",
                         box.Name().c_str(), print.text.c_str(), static_cast<unsigned>(code));
            std::abort();
        }
}

void HeadlessWindow::show()
{
    shown_ = true;
    focus_.windowShown();
}

platform::WindowInput::Answer HeadlessWindow::key(bool down, int keyCode, int shift, bool repeat)
{
    // focused() is read before the answer moves the focus: the key goes to the button that had it.
    const platform::WindowInput::Answer answer =
        down ? input_.keyDown(keyCode, shift, repeat, focused())
             : input_.keyUp(keyCode, shift, repeat, focused());
    focus_.follow(answer);
    return answer;
}

void HeadlessWindow::click(platform::CommandButton& button)
{
    focus_.follow(input_.click(button));
}

std::string HeadlessWindow::focus() const
{
    // While the modal box is up, the keyboard is the box's.
    if (box_.isOpen() || !focused())
        return {};
    return focused()->Name();
}
