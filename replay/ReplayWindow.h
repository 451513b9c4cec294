#pragma once

#include <string>

// What only the backend that shows the game knows of its window: where the
// window system put it, whether it is shown, and which control has the
// keyboard's focus.
class ReplayWindow {
public:
    virtual ~ReplayWindow() = default;

    // The window's top-left corner on the screen, in pixels.
    virtual int left() const = 0;
    virtual int top() const = 0;
    virtual bool visible() const = 0;
    // The name of the control that has the focus, or empty, as while a
    // modal box holds the keyboard.
    virtual std::string focus() const = 0;
};
