#pragma once

#include "platform/forms/MessageBox.h"

#include <functional>

// The modal message box where there is no screen: while it is open the
// script goes on inside it and its keys are the box's. OK, Enter and Escape
// close it, as they close the desktop's box. The box opens with no button
// focused: Space presses OK only once Tab, or a click on the window that the
// box holds back, has brought the focus to it.
class ScriptedMessageBox : public platform::MessageBox {
public:
    void show(const std::string& prompt, const std::string& title) override;

    bool isOpen() const { return open_; }
    // OK.
    void close() { open_ = false; }
    // A key while the box is open, with the modifiers held (platform::ShiftMask).
    void keyDown(int keyCode, int shift, bool repeat);
    void keyUp(int keyCode);
    // A click on the window behind the box activates the box instead.
    void clickBehind() { okFocused_ = true; }

    // Plays the script while the box is open; show() returns when it does.
    std::function<void()> whileOpen;

private:
    bool open_ = false;
    bool okFocused_ = false;
    // Space presses the focused OK, and its release clicks it.
    bool spaceDown_ = false;
};
