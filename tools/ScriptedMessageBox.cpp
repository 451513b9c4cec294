/*
 * Plays a modal box without a screen: show() runs whileOpen and returns when it does, while
 * keyDown and keyUp turn keys into a close.
 */
#include "ScriptedMessageBox.h"

#include "KeyNames.h"

void ScriptedMessageBox::show(const std::string&, const std::string&)
{
    open_ = true;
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
    if (keyCode == keynames::Enter || (keyCode == keynames::Escape && shift == 0))
        close();
    else if (keyCode == keynames::Tab)
        okFocused_ = true;
    else if (keyCode == keynames::Space && okFocused_ && !repeat)
        spaceDown_ = true;
}

void ScriptedMessageBox::keyUp(int keyCode)
{
    // A Space held since before the box opened closes nothing, as its repeats never set
    // spaceDown_.
    if (keyCode == keynames::Space && spaceDown_)
        close();
}
