/*
 * Gives a form its printed line heights and names the focused control, with no screen.
 */
#include "HeadlessWindow.h"

#include "ScriptedMessageBox.h"

HeadlessWindow::HeadlessWindow(platform::Form& form, const platform::TextFace& face,
                               const ScriptedMessageBox& box)
    : form_(form), rules_(form), box_(box)
{
    // The lambda holds face by reference, so face must stay alive until the destructor clears the
    // callback.
    form_.setLineHeights([&face](const platform::PictureBox&) { return face.lineTwips(); });
}

HeadlessWindow::~HeadlessWindow()
{
    form_.setLineHeights(nullptr);
}

void HeadlessWindow::show()
{
    shown_ = true;
    focus_.windowShown();
}

std::string HeadlessWindow::focus() const
{
    // While the modal box is up, the keyboard is the box's.
    if (box_.isOpen() || !focused())
        return {};
    return focused()->Name();
}
