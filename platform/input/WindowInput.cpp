/*
 * Routes keys and clicks into a form and tells the caller through an Answer what to do next. A key
 * meets the open message box first, then the refused state, then the form's own handler, whose
 * code replaces the key's. Space spans two calls: keyDown() remembers the focused button in
 * pressed_, and keyUp() clicks it only if that button still has the focus.
 */
#include "platform/input/WindowInput.h"

#include "platform/forms/Form.h"
#include "platform/input/KeyCode.h"

#include <utility>

namespace platform {

using Do = WindowInput::Answer::Do;

bool WindowInput::keeps(int keyCode)
{
    // The arrows steer rather than scroll the page or move Qt's focus;
    // Enter, Space and Tab are the window's rather than the toolkit's.
    using namespace KeyCode;
    return keyCode == Enter || keyCode == Space || keyCode == Tab || keyCode == Left ||
           keyCode == Up || keyCode == Right || keyCode == Down;
}

WindowInput::Answer WindowInput::kept(int keyCode) const
{
    return {keeps(keyCode) ? Do::Keep : Do::Pass, nullptr};
}

void WindowInput::refuse(bool refused)
{
    refused_ = refused;
    // Forgets a button held down with Space, so that a later key up cannot click it.
    pressed_ = nullptr;
}

WindowInput::Answer WindowInput::keyDown(int keyCode, int shift, bool repeat,
                                         CommandButton* focused)
{
    if (form_.messageBoxOpen())
        return {Do::Box, nullptr};
    if (refused_)
        return kept(keyCode);
    // When the form gives no code back, the key's own stands; a 0 ends the key's way here.
    const int code = form_.keyDown(keyCode, shift, repeat).value_or(keyCode);
    if (code == 0)
        return {Do::Keep, nullptr};
    switch (code) {
    case KeyCode::Enter:
        form_.pressDefault();
        return {Do::Keep, nullptr};
    case KeyCode::Tab:
        if (CommandButton* next = rules_.nextFocus(focused, (shift & ShiftMask::Shift) != 0))
            return {Do::Focus, next};
        return {Do::Keep, nullptr};
    case KeyCode::Space:
        // Only the first press arms the button; the repeats of a held Space are kept from the
        // toolkit and change nothing.
        if (repeat || !focused)
            return {Do::Keep, nullptr};
        pressed_ = focused;
        return {Do::Press, focused};
    default:
        return kept(code);
    }
}

WindowInput::Answer WindowInput::keyUp(int keyCode, int shift, bool repeat, CommandButton* focused)
{
    if (form_.messageBoxOpen())
        return {Do::Box, nullptr};
    if (refused_ || repeat)
        return kept(keyCode);
    const int code = form_.keyUp(keyCode, shift).value_or(keyCode);
    // Tests the raw key, so that a button shown held down is let up even if the form changed or
    // swallowed the code. The click below needs the code still to be Space.
    if (keyCode != KeyCode::Space || !pressed_)
        return code == 0 ? Answer{Do::Keep, nullptr} : kept(code);
    // A button out of sight by now, as START under a panel opened while
    // Space was held, takes no click: the form sees to that.
    CommandButton* button = std::exchange(pressed_, nullptr);
    if (code == KeyCode::Space && button == focused)
        form_.click(*button);
    return {Do::Release, button};
}

WindowInput::Answer WindowInput::click(CommandButton& button)
{
    if (refused_)
        return {Do::Keep, nullptr};
    // Read before the click runs, so that the answer rests on the button as it was when clicked.
    const bool focus = button.TabStop();
    form_.click(button);
    return {focus ? Do::Focus : Do::Keep, focus ? &button : nullptr};
}

WindowInput::Answer WindowInput::back()
{
    CommandButton* button = form_.backButton();
    // The box and the button's visibility are checked here because click() itself tests only
    // refused_ before passing the click to the form.
    if (refused_ || form_.messageBoxOpen() || !button || !rules_.inSight(*button))
        return {Do::Keep, nullptr};
    return click(*button);
}

} // namespace platform
