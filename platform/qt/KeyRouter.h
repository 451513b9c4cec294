#pragma once

#include "platform/input/PadInput.h"
#include "platform/input/WindowInput.h"

#include <QEvent>

class QKeyEvent;
class QObject;
class QWidget;

namespace qtbackend {

class QtFormWindow;

// Takes the player's keys and pads to the window's input rules, and does
// what they answer: a key to the game, a focus move, a button held down by
// Space. The window previews every key where it first arrives; Ctrl+C copies
// the last run and the window's keys change its size, and each still
// reaches the game as any key does. While a run plays back, T hands its
// wheel to the player, and no T of that press reaches the game. A pad is a second keyboard: its
// keys are key events sent where the keyboard's go, to the box while it is up, so that from there
// they take the keyboard's own way.
class KeyRouter {
public:
    explicit KeyRouter(QtFormWindow& window) : window_(window) {}

    // A key event on its way to a widget of the window: whether the window kept it.
    bool preview(QObject* watched, QKeyEvent& event);
    // A pad's change: its keys as the keyboard's; its back button a click on
    // the form's back button.
    void padChanged(const platform::PadInput::Change& change);

private:
    platform::WindowInput::Answer key(QEvent::Type type, int code, int shift, bool repeat);
    // Does what the window's input answered; whether the window kept the key.
    bool act(const platform::WindowInput::Answer& answer);
    // Where the keyboard's keys go now: the box's focused button while the
    // box is up, or else the window's.
    QWidget* keyboardTarget() const;
    void copyLastRun() const;
    // T pressed while a run plays back: whether it took the wheel, and then
    // the key is the window's until it is let go.
    bool takeWheel(QEvent::Type type, int code, int shift, bool repeat);

    QtFormWindow& window_;
    bool wheelKeyHeld_ = false;
};

} // namespace qtbackend
