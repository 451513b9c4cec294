#include "replay/ScriptPlayer.h"

#include "game/Form1.h"
#include "replay/ScriptVerbs.h"
#include "replay/TraceWriter.h"

#include "platform/runs/RunSession.h"

#include <cstdio>

ScriptPlayer::ScriptPlayer(Form1& form, const ReplayWindow& window, TraceWriter& trace,
                           std::vector<Command> commands)
    : form_(form), trace_(trace), window_(window), snapshot_(form, window), raceTrace_(form, trace),
      commands_(std::move(commands))
{}

void ScriptPlayer::setUp()
{
    while (hasNext() && (commands_[next_].kind == Command::Kind::Seed ||
                         commands_[next_].kind == Command::Kind::Random))
        execute(takeNext());
}

const Command* ScriptPlayer::needingScreen(const std::vector<Command>& commands)
{
    for (const Command& command : commands)
        if (command.verb->needsScreen)
            return &command;
    return nullptr;
}

std::string ScriptPlayer::screenNeeded(const Command& command)
{
    return "\"" + command.verb->word + "\" needs a screen, and this replay has none";
}

void ScriptPlayer::execute(const Command& command)
{
    using Kind = Command::Kind;
    if (command.verb->needsScreen && !hasScreen()) {
        fail(command, screenNeeded(command));
        return;
    }
    switch (command.kind) {
    case Kind::Seed:
        form_.random().fixSeed(command.seed);
        break;
    case Kind::Random:
        for (double draw : command.draws)
            form_.random().queue(draw);
        break;
    case Kind::KeyDown:
        keyDown(command.keyCode, command.repeat);
        break;
    case Kind::KeyUp:
        keyUp(command.keyCode);
        break;
    case Kind::Click:
        click(command);
        break;
    case Kind::Tick:
        tick(command.count);
        break;
    case Kind::Run:
        run(command);
        break;
    case Kind::Dismiss:
        dismiss(command);
        break;
    case Kind::State:
        trace_.write(JsonObject().add("state", FormSnapshot::state(form_)));
        break;
    case Kind::Controls:
        writeControls();
        break;
    case Kind::Shot:
        shot(command);
        break;
    case Kind::Pictures:
        pictures(command);
        break;
    case Kind::LastRun:
        lastRun(command);
        break;
    case Kind::Play:
        playRun(command);
        break;
    }
}

bool ScriptPlayer::canTick() const
{
    return !finished_ && form_.Timer1.Interval() != 0 && !form_.busy();
}

void ScriptPlayer::fail(const Command& command, const std::string& message)
{
    std::fprintf(stderr, "line %d: %s\n", command.line, message.c_str());
    finish(2);
}

void ScriptPlayer::finish(int code)
{
    finished_ = true;
    exitCode_ = code;
    trace_.close();
}

void ScriptPlayer::writeControls()
{
    JsonObject line;
    line.add("controls", snapshot_.controls());
    const std::string focus = window_.focus();
    if (focus.empty())
        line.addNull("focus");
    else
        line.add("focus", focus);
    trace_.write(line);
}

void ScriptPlayer::lastRun(const Command& command)
{
    const platform::RunSession& kept = runs();
    if (const std::optional<std::string> code = kept.lastRunCode())
        trace_.write(JsonObject().add("lastrun", *code));
    else
        fail(command, kept.lastRunMissing());
}

// The run plays in this window from its START, each recorded input at its
// tick, for as many ticks as it was recorded with; the ticks tell what they
// tell in any game, and the game must end where the run's code says.
void ScriptPlayer::playRun(const Command& command)
{
    platform::RunSession& played = runs();
    played.onPlayed = [this, &command](const std::string& mismatch) {
        if (!mismatch.empty())
            fail(command, mismatch);
    };
    if (const std::string refused = played.play(command.name); !refused.empty()) {
        fail(command, refused);
        return;
    }
    tick(static_cast<long>(played.played().ticks));
}
