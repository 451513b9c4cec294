/*
 * Runs the script inside show() while the box is open; closing only clears a flag, so show() still
 * waits for whileOpen to return.
 */
#include "replay/ScriptedMessageBox.h"

#include "platform/input/KeyCode.h"

void ScriptedMessageBox::show(const std::string&, const std::string&)
{
    open_ = true;
    // Focus and a held Space must not carry over from an earlier box.
    okFocused_ = false;
    spaceDown_ = false;
    if (whileOpen)
        whileOpen();
    open_ = false;
}

void ScriptedMessageBox::keyDown(int keyCode, int shift, bool repeat)
{
    // Enter clicks the default button, whatever modifier is held; Escape
    // only on its own.
    if (keyCode == platform::KeyCode::Enter || (keyCode == platform::KeyCode::Escape && shift == 0))
        close();
    else if (keyCode == platform::KeyCode::Tab)
        okFocused_ = true;
    else if (keyCode == platform::KeyCode::Space && okFocused_ && !repeat)
        spaceDown_ = true;
}

void ScriptedMessageBox::keyUp(int keyCode)
{
    if (keyCode == platform::KeyCode::Space && spaceDown_)
        close();
}
