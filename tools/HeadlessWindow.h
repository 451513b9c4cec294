#pragma once

#include "ReplayWindow.h"

namespace platform {
class CommandButton;
class Control;
class Form;
} // namespace platform
class ScriptedMessageBox;

// A rectangle of the client area, in pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int px, int py) const
    {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    // The middle pixel; of two middle ones, the first.
    int centreX() const { return (2 * x + width - 1) / 2; }
    int centreY() const { return (2 * y + height - 1) / 2; }
};

// The game's window where there is no screen, laid out as the desktop lays
// it out: windowed controls (picture boxes and buttons) lie above the
// window's Images in stacking order, a panel's buttons inside its single
// border, and a click reaches whichever windowed control is on top at its
// point. Only a button in the tab order takes the focus, the first one when
// the window shows.
class HeadlessWindow : public ReplayWindow {
public:
    HeadlessWindow(platform::Form& form, const ScriptedMessageBox& box);

    // The window shows: the first tab stop takes the focus.
    void show();

    int left() const override { return 0; }
    int top() const override { return 0; }
    bool visible() const override { return shown_; }
    std::string focus() const override;

    // The control's rectangle in the client area.
    PixelRect pixelRect(const platform::Control& control) const;
    bool inClientArea(int x, int y) const;
    // The windowed control on top at a point of the client area, or null
    // where only the window's own surface is.
    platform::Control* controlAt(int x, int y) const;
    platform::CommandButton* focused() const { return focused_; }

private:
    bool windowed(const platform::Control& control) const;
    bool shownWithContainers(const platform::Control& control) const;
    platform::Control* topmostAt(const platform::Control* container, int x, int y) const;

    platform::Form& form_;
    const ScriptedMessageBox& box_;
    bool shown_ = false;
    platform::CommandButton* focused_ = nullptr;
};
