/*
 * Turns key events and pad changes into calls on the window's input rules, then carries out each
 * answer on the widgets. A keyboard event enters at preview, which runs the copy and window
 * shortcuts, offers the key to takeWheel, and only then asks the rules. A pad's key is sent as a
 * Qt event so that it meets the same steps, while its back button goes straight to the rules. The
 * one state kept between events is whether the wheel key is still held.
 */
#include "KeyRouter.h"

#include "KeyCodes.h"
#include "QtButton.h"
#include "QtFormWindow.h"
#include "QtMessageBox.h"
#include "platform/input/KeyCode.h"
#include "platform/runs/RunSession.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>

#include <cstdio>

namespace qtbackend {

namespace {

// The button a widget shows, or null.
platform::CommandButton* buttonOf(QWidget* widget)
{
    auto* button = qobject_cast<QtButton*>(widget);
    return button ? &button->model() : nullptr;
}

} // namespace

bool KeyRouter::preview(QObject* watched, QKeyEvent& event)
{
    // A key goes to the focused widget first and, if it ignores it, on to its
    // parents: the window previews it once, where it first arrives.
    QWidget* first = window_.focusWidget();
    if (watched != (first ? first : &window_))
        return false;
    const int code = keyCode(event.key());
    const int shift = shiftState(event.modifiers());
    const bool repeat = event.isAutoRepeat();
    if (event.type() == QEvent::KeyPress && code == 'C' && (shift & platform::ShiftMask::Ctrl))
        copyLastRun();
    if (event.type() == QEvent::KeyPress && !repeat)
        window_.applyWindowKey(windowKey(event.key(), event.modifiers()));
    // This comes before the rules are asked, or the T that takes the wheel would also count as a
    // key of the game.
    if (takeWheel(event.type(), code, shift, repeat))
        return true;
    return act(key(event.type(), code, shift, repeat));
}

bool KeyRouter::takeWheel(QEvent::Type type, int code, int shift, bool repeat)
{
    if (code != platform::RunSession::WheelKey)
        return false;
    // Auto-repeat can send releases too, and these must not end the hold: press, repeated release,
    // repeated press, release keeps the flag through the first three, and the last clears it and
    // is still swallowed.
    if (wheelKeyHeld_) {
        wheelKeyHeld_ = type != QEvent::KeyRelease || repeat;
        return true;
    }
    platform::RunSession* runs = window_.runs();
    // takeOver comes last because it acts: the cheaper conditions must hold first, and a non-empty
    // result leaves the key to the game.
    if (type != QEvent::KeyPress || repeat || shift != 0 || !runs || !runs->playing() ||
        !runs->takeOver().empty())
        return false;
    wheelKeyHeld_ = true;
    std::printf("zanvik: the wheel is yours from tick %u of the run\n", *runs->takenOverAt());
    std::fflush(stdout);
    return true;
}

platform::WindowInput::Answer KeyRouter::key(QEvent::Type type, int code, int shift, bool repeat)
{
    platform::WindowInput& input = window_.input();
    // Null when the focus is on no button.
    platform::CommandButton* focused = buttonOf(window_.focusWidget());
    return type == QEvent::KeyRelease ? input.keyUp(code, shift, repeat, focused)
                                      : input.keyDown(code, shift, repeat, focused);
}

void KeyRouter::padChanged(const platform::PadInput::Change& change)
{
    using Kind = platform::PadInput::Change::Kind;
    if (change.kind == Kind::Back) {
        act(window_.input().back());
        return;
    }
    const QEvent::Type type = change.kind == Kind::KeyDown ? QEvent::KeyPress : QEvent::KeyRelease;
    // sendEvent delivers before it returns and takes no ownership, so the event can live on the
    // stack.
    QKeyEvent event(type, qtKey(change.keyCode), Qt::NoModifier);
    QApplication::sendEvent(keyboardTarget(), &event);
}

QWidget* KeyRouter::keyboardTarget() const
{
    QWidget* owner = QtMessageBox::open();
    if (!owner)
        owner = &window_;
    QWidget* focused = owner->focusWidget();
    return focused ? focused : owner;
}

bool KeyRouter::act(const platform::WindowInput::Answer& answer)
{
    using Do = platform::WindowInput::Answer::Do;
    switch (answer.what) {
    case Do::Pass:
        return false;
    case Do::Focus:
        window_.widgetFor(*answer.button)->setFocus(Qt::TabFocusReason);
        return true;
    case Do::Press:
    // setDown emits no clicked signal, so this changes only the button's look.
    case Do::Release:
        // Shown as Qt shows a button held down by Space; the click is the window's.
        static_cast<QtButton*>(window_.widgetFor(*answer.button))
            ->setDown(answer.what == Do::Press);
        return true;
    case Do::Keep:
    case Do::Box:
        return true;
    }
    return true;
}

void KeyRouter::copyLastRun() const
{
    const platform::RunSession* runs = window_.runs();
    if (!runs)
        return;
    // Without a link the clipboard keeps what it held.
    if (const std::optional<std::string> link = runs->lastLinkToSend())
        QGuiApplication::clipboard()->setText(QString::fromStdString(*link));
}

} // namespace qtbackend
