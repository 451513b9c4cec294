#pragma once

namespace platform {

class CommandButton;
class WindowRules;

// The button that has the keyboard's focus, kept as a window system keeps it
// where no toolkit keeps it for us (the page, the replay with no screen): the
// first tab stop takes it when the window shows, a click gives it to the tab
// stop clicked, and Tab takes it round the tab stops in sight. It stays with
// its button while that is hidden or covered, as START keeps it during a race
// and under the open panel, and is that button's again once it shows.
class KeyboardFocus {
public:
    explicit KeyboardFocus(const WindowRules& rules) : rules_(rules) {}

    CommandButton* button() const { return button_; }

    void windowShown();
    void clicked(CommandButton& button);
    // Tab, or with back Shift+Tab.
    void tab(bool back);

private:
    const WindowRules& rules_;
    CommandButton* button_ = nullptr;
};

} // namespace platform
