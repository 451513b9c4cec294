#pragma once

#include "platform/input/WindowInput.h"

namespace platform {

class CommandButton;
class WindowRules;

// The button that has the keyboard's focus, kept as a window system keeps it
// where no toolkit keeps it for us (the page, the replay with no screen): the
// first tab stop takes it when the window shows, and it moves where the
// window's input sends it (a tab stop clicked, Tab). It stays with
// its button while that is hidden or covered, as START keeps it during a race
// and under the open panel, and is that button's again once it shows.
class KeyboardFocus {
public:
    explicit KeyboardFocus(const WindowRules& rules) : rules_(rules) {}

    CommandButton* button() const { return button_; }

    void windowShown();
    // Moves the focus where the window's input answered it must go: whether it did.
    bool follow(const WindowInput::Answer& answer);

private:
    const WindowRules& rules_;
    CommandButton* button_ = nullptr;
};

} // namespace platform
