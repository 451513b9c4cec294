/*
 * Keeps one focused button, set by the first-focus rule when the window shows and afterwards
 * changed only by Focus answers.
 */
#include "platform/input/KeyboardFocus.h"

#include "platform/forms/WindowRules.h"

namespace platform {

void KeyboardFocus::windowShown()
{
    button_ = rules_.firstFocus();
}

bool KeyboardFocus::follow(const WindowInput::Answer& answer)
{
    if (answer.what != WindowInput::Answer::Do::Focus)
        return false;
    button_ = answer.button;
    return true;
}

} // namespace platform
