#pragma once

#include "trace/ReplayWindow.h"
#include "platform/Compositor.h"

class ScriptedMessageBox;

// The game's window where there is no screen, laid out by the page's
// compositor as the desktop lays it out, and printing in the desktop's font:
// windowed controls (picture boxes and buttons) lie above the window's
// Images in stacking order, a panel's buttons inside its border, and a click
// reaches whichever windowed control is on top at its point. Only a button in
// the tab order takes the focus, the first one when the window shows.
class HeadlessWindow : public ReplayWindow {
public:
    using Rect = platform::Rect;

    HeadlessWindow(platform::Form& form, const platform::TextFace& face,
                   const ScriptedMessageBox& box);
    ~HeadlessWindow() override;
    HeadlessWindow(const HeadlessWindow&) = delete;
    HeadlessWindow& operator=(const HeadlessWindow&) = delete;

    // The window shows: the first tab stop takes the focus.
    void show();

    int left() const override { return 0; }
    int top() const override { return 0; }
    bool visible() const override { return shown_; }
    std::string focus() const override;

    // The pixel at the middle of a control, where a click at its name goes:
    // of two middle pixels, the first.
    Rect centre(const platform::Control& control) const;
    bool inClientArea(const Rect& pixel) const;
    // The windowed control on top at a pixel of the client area, or null
    // where only the window's own surface is.
    platform::Control* controlAt(const Rect& pixel) const;
    platform::CommandButton* focused() const { return focused_; }

private:
    Rect placeOf(const platform::Control& control) const;
    platform::Control* topmostAt(const platform::Control* container, const Rect& pixel) const;

    platform::Form& form_;
    platform::Compositor compositor_;
    const ScriptedMessageBox& box_;
    bool shown_ = false;
    platform::CommandButton* focused_ = nullptr;
};
