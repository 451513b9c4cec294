#pragma once

#include "platform/forms/Point.h"
#include "platform/forms/Rect.h"

#include <vector>

namespace platform {

class CommandButton;
class Control;
class Form;
class PictureBox;

// The rules of a form's window, the same on the desktop, in the page and with
// no screen at all: where a control lies in the client area, whether it
// shows, what hides it, which control a pixel reaches, the order in which
// the keyboard's focus goes round, the button Enter clicks, and the pixel
// where a click at a control's name goes. Places are whole pixels of the
// client area, its top-left pixel (0, 0).
class WindowRules {
public:
    explicit WindowRules(const Form& form) : form_(form) {}

    // The client area.
    Rect clientArea() const;

    // Where a control lies: a picture box or a button at its place rounded
    // to whole pixels, one on a panel inside the panel's border; an Image
    // over every pixel its picture touches.
    Rect place(const Control& control) const;
    // Where a control's pixels can show: its place, within the client area
    // and within every panel it lies on.
    Rect clip(const Control& control) const;
    // A picture box's sunken edge in pixels: what the box holds and what it
    // prints lie inside it.
    static int border(const PictureBox& box);

    // Whether a control shows: it and every panel it lies on are visible.
    static bool showing(const Control& control);
    // Whether a visible picture box above the control in the stacking order
    // hides every pixel of it, as the open panel hides START.
    bool covered(const Control& control) const;
    // Whether the player can see the control: it shows and nothing covers
    // it. A button out of sight takes no click, neither Enter nor a key to
    // its focus: under the open panel START starts no race.
    bool inSight(const Control& control) const;
    // The picture box or button on top at a pixel of the client area, a
    // panel passing the pixel on to its own controls; null where only the
    // window's own surface is, Images and all, or outside the client area.
    Control* controlAt(Point pixel) const;

    // The buttons the keyboard's focus goes round: from the bottom of the
    // stacking order up, the window's own before those on a panel, tab
    // stops only.
    std::vector<CommandButton*> tabOrder() const;
    // The button that has the focus when the window first shows: the first
    // of the tab order that shows; null if none does.
    CommandButton* firstFocus() const;
    // Where Tab (back: Shift+Tab) takes the focus from a button: the next
    // tab stop in sight round the tab order, the button itself if it is the
    // only one; null while none is in sight, and the focus stays where it is.
    CommandButton* nextFocus(const CommandButton* from, bool back) const;
    // The button Enter clicks: the first button in sight marked Default,
    // from the top of the stacking order; null while none is.
    CommandButton* defaultButton() const;

    // The pixel at the middle of a control, where a click at its name goes:
    // of two middle pixels, the first.
    Point centre(const Control& control) const;

private:
    Control* topmostAt(const Control* container, Point pixel) const;

    const Form& form_;
};

} // namespace platform
