#include "HeadlessWindow.h"

#include "ScriptedMessageBox.h"

HeadlessWindow::HeadlessWindow(platform::Form& form, const platform::TextFace& face,
                               const ScriptedMessageBox& box)
    : form_(form), compositor_(form, face), rules_(form), box_(box)
{
    form_.setLineHeights([this](const platform::PictureBox&) { return compositor_.lineHeight(); });
}

HeadlessWindow::~HeadlessWindow()
{
    form_.setLineHeights(nullptr);
}

void HeadlessWindow::show()
{
    shown_ = true;
    focused_ = rules_.firstFocus();
}

std::string HeadlessWindow::focus() const
{
    // While the modal box is up, the keyboard is the box's.
    if (box_.isOpen() || !focused_)
        return {};
    return focused_->Name();
}
