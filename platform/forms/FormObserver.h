#pragma once

#include <cstdint>

namespace platform {

class CommandButton;
class Control;
class PictureBox;
struct PrintedText;

// Told of every change to a form and its controls, and of every event that
// reached one of the form's procedures.
class FormObserver {
public:
    // Who hears of a change first, whatever order the observers came in:
    // - a race against a run's ghost: a START is the run's before anyone
    //   hears of it, and the ghost has moved for a tick before it is drawn;
    // - the painter, which notes what the change leaves to draw again: a
    //   screen may ask it for the frame as soon as the screen hears;
    // - the screen backend, which shows the frame: its tick ends with the
    //   procedure's own work, so that the tick's time it measures holds no
    //   tool's work, and a tool finds the change already shown;
    // - the developer tools (the trace, a probe, the recorder), in the order
    //   they came;
    // - the playback of a recorded run, which hands the game its next input
    //   only once every other observer has heard of the tick before it.
    enum class Rank { Race, Painter, Screen, Tool, Playback };
    // What an observer hears: the changes to the controls and the events, or
    // the events alone (a tick, a key, a click, the box), as the recorder
    // does, which is then spared the tick's many changes.
    enum class Hears { Everything, Events };

    virtual ~FormObserver() = default;
    virtual void controlChanged(Control&) {}
    virtual void controlPrinted(PictureBox&, const PrintedText&) {}
    virtual void formPictureChanged() {}
    // A Timer's event procedure ran to its end.
    virtual void timerRan(Control&) {}
    // A key reached the window's key procedure, with the code and modifiers
    // it came with, whatever the procedure did with it.
    virtual void keyDownRan(std::int16_t /*keyCode*/, std::int16_t /*shift*/, bool /*repeat*/) {}
    virtual void keyUpRan(std::int16_t /*keyCode*/, std::int16_t /*shift*/) {}
    // A button's Click event procedure ran to its end.
    virtual void clickRan(CommandButton&) {}
    // The window's Load event procedure ran: the window is reset to its
    // title screen, and a game that was under way is abandoned.
    virtual void loadRan() {}
    // A procedure is about to open the modal box, and waits there until the
    // player dismisses it: what the procedure has changed so far must be on
    // the screen now, to be seen behind the box.
    virtual void messageBoxOpening() {}
};

} // namespace platform
