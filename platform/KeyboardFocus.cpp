/*
 * Tracks the focused button, taking first and next stops from the window's rules.
 */
#include "KeyboardFocus.h"

#include "CommandButton.h"
#include "WindowRules.h"

namespace platform {

void KeyboardFocus::windowShown()
{
    button_ = rules_.firstFocus();
}

void KeyboardFocus::clicked(CommandButton& button)
{
    if (button.TabStop())
        button_ = &button;
}

void KeyboardFocus::tab(bool back)
{
    // When none is found, focus stays put.
    if (CommandButton* next = rules_.nextFocus(button_, back))
        button_ = next;
}

} // namespace platform
