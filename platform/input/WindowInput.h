#pragma once

#include "platform/forms/WindowRules.h"

#include <cstdint>

namespace platform {

class CommandButton;
class Form;

// Where the player's keys and clicks come into a form's window, the same on
// the desktop, in the page and with no screen: a backend hands over the raw
// key with its modifiers, or the button a click reached, and does what the
// answer says. The window previews every key before anything else sees it;
// a key the window's procedure swallowed (set to 0) goes no further. Then
// Enter clicks the default button, Space held on the focused button clicks
// it as it is let go, Tab takes the focus round the tab stops in sight, and
// the steering keys stay the game's. While the message box is up its keys
// are the box's, and the window gets none.
//
// Which button has the keyboard's focus is the backend's to keep (Qt keeps
// its own; the page and the replay with no screen keep a KeyboardFocus): it
// is handed in with each key, and a focus move comes back as an answer.
class WindowInput {
public:
    struct Answer {
        enum class Do : std::uint8_t {
            // Let the toolkit have the key: the window does not keep it.
            Pass,
            // The window took the key: keep it from the toolkit.
            Keep,
            // Keep it, and move the keyboard's focus to the button.
            Focus,
            // Keep it, and show the button held down, or let up again.
            Press,
            Release,
            // The message box is up: the key is the box's.
            Box,
        };
        Do what = Do::Pass;
        CommandButton* button = nullptr;
    };

    explicit WindowInput(Form& form) : form_(form), rules_(form) {}

    // A key pressed, or repeating while held; and let go. An auto-repeat's
    // release (X11 sends one before each repeat) is no release.
    Answer keyDown(int keyCode, int shift, bool repeat, CommandButton* focused);
    Answer keyUp(int keyCode, int shift, bool repeat, CommandButton* focused);
    // A click that reached a button: a tab stop clicked takes the focus.
    Answer click(CommandButton& button);
    // A pad's back button: a click on the form's back button, if it is in
    // sight and no box is up.
    Answer back();

    // The keys the window keeps from the toolkit whatever the game does with
    // them: the page must say so before the game has seen the key.
    static bool keeps(int keyCode);

    // While refused, the player's own keys and clicks reach nothing: a
    // recorded run is playing, through the form's own entry.
    void refuse(bool refused);
    bool refused() const { return refused_; }

private:
    Answer kept(int keyCode) const;

    Form& form_;
    const WindowRules rules_;
    // The button Space went down on, clicked when Space comes up on it.
    CommandButton* pressed_ = nullptr;
    bool refused_ = false;
};

} // namespace platform
