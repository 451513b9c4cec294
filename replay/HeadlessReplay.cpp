/*
 * Plays a script of commands against the game with no window on screen. playScript builds the
 * boxes, window and player, loads the form, then runs commands until the script finishes. A
 * message box is modal through a nested run of the same loop: it takes the following commands from
 * the same queue until the box closes, and then the outer loop goes on.
 */
#include "replay/HeadlessReplay.h"

#include "game/Form1.h"
#include "game/RaceRun.h"
#include "platform/input/KeyCode.h"
#include "replay/HeadlessWindow.h"
#include "replay/ReplayMessageBox.h"
#include "replay/ScriptedMessageBox.h"

HeadlessReplay::HeadlessReplay(Form1& form, HeadlessWindow& window, ScriptedMessageBox& box,
                               TraceWriter& trace, std::vector<Command> commands,
                               platform::RunGame& game)
    : ScriptPlayer(form, window, trace, std::move(commands)), window_(window), box_(box),
      runs_(game, window.input())
{
    box_.whileOpen = [this] { playWhile([this] { return box_.isOpen(); }); };
}

HeadlessReplay::~HeadlessReplay()
{
    box_.whileOpen = nullptr;
}

int HeadlessReplay::playScript(Form1& form, const platform::TextFace& face, TraceWriter& trace,
                               std::vector<Command> commands)
{
    // Locals go in reverse order, so the player unhooks itself from modal while modal still
    // exists.
    ScriptedMessageBox modal;
    ReplayMessageBox box(modal, trace);
    form.setMessageBox(&box);
    HeadlessWindow window(form, face, modal);
    RaceRun race(form);
    HeadlessReplay replay(form, window, modal, trace, std::move(commands), race);
    replay.setUp();
    form.load();
    window.show();
    replay.play();
    // The form outlives the local box and must not keep a pointer to it.
    form.setMessageBox(nullptr);
    return replay.exitCode();
}

void HeadlessReplay::play()
{
    playWhile([] { return true; });
}

template <class Condition> void HeadlessReplay::playWhile(Condition condition)
{
    // Running out of commands finishes the script even inside the nested loop, and finished() then
    // stops the outer one too.
    while (!finished() && condition()) {
        if (!hasNext()) {
            finish(0);
            return;
        }
        execute(takeNext());
    }
}

void HeadlessReplay::keyDown(int keyCode, bool repeat)
{
    holdModifier(keyCode, true);
    if (window_.key(true, keyCode, shift_, repeat).what == platform::WindowInput::Answer::Do::Box)
        box_.keyDown(keyCode, shift_, repeat);
}

void HeadlessReplay::keyUp(int keyCode)
{
    holdModifier(keyCode, false);
    if (window_.key(false, keyCode, shift_, false).what == platform::WindowInput::Answer::Do::Box)
        box_.keyUp(keyCode);
}

void HeadlessReplay::holdModifier(int keyCode, bool down)
{
    const int modifier = keyCode == platform::KeyCode::Shift  ? platform::ShiftMask::Shift
                         : keyCode == platform::KeyCode::Ctrl ? platform::ShiftMask::Ctrl
                                                              : 0;
    // Set before the event is delivered: Shift's own keydown already carries its bit, its keyup no
    // longer does. Other keys give 0 and change nothing.
    shift_ = down ? shift_ | modifier : shift_ & ~modifier;
}

void HeadlessReplay::click(const Command& command)
{
    const platform::WindowRules& rules = window_.rules();
    // A command without a name clicks at its own x and y.
    const platform::Point pixel = command.name.empty() ? platform::Point{command.x, command.y}
                                                       : rules.centre(*form_.control(command.name));
    // A parked control's centre lies below the window, where no click
    // reaches it; while the box is up, no click reaches the window.
    if (!rules.clientArea().contains(pixel))
        return;
    if (box_.isOpen()) {
        box_.clickBehind();
        return;
    }
    platform::Control* target = rules.controlAt(pixel);
    if (target && target->kind() == platform::Control::Kind::CommandButton)
        window_.click(static_cast<platform::CommandButton&>(*target));
}

void HeadlessReplay::tick(long count)
{
    // Each as the platform's timer delivers it.
    for (long i = 0; i < count && canTick(); ++i)
        form_.timer(form_.Timer1);
}

void HeadlessReplay::dismiss(const Command& command)
{
    if (box_.isOpen())
        box_.close();
    else
        fail(command, "no message box is open");
}
