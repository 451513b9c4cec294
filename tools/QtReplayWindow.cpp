/*
 * Answers the replay's questions about the window from Qt at each call, storing no answer. focus
 * turns Qt's focused widget back into the name of its form control, or an empty string when none
 * matches.
 */
#include "QtReplayWindow.h"

#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtMessageBox.h"

int QtReplayWindow::left() const
{
    return window_.x();
}

int QtReplayWindow::top() const
{
    return window_.y();
}

bool QtReplayWindow::visible() const
{
    return window_.isVisible();
}

std::string QtReplayWindow::focus() const
{
    // While a modal box is up, the keyboard is the box's.
    if (qtbackend::QtMessageBox::open())
        return {};
    const QWidget* focused = window_.focusWidget();
    for (const platform::Control* c : window_.form().controls())
        if (focused && window_.widgetFor(*c) == focused)
            return c->Name();
    return {};
}
