#include "replay/ScriptPlayer.h"

#include "game/Form1.h"
#include "game/RaceRun.h"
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
    const auto headsScript = [](const Command& command) {
        return command.action == &ScriptPlayer::fixSeed ||
               command.action == &ScriptPlayer::followDay ||
               command.action == &ScriptPlayer::queueDraws;
    };
    while (hasNext() && headsScript(commands_[next_]))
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
    if (command.verb->needsScreen && !hasScreen()) {
        fail(command, screenNeeded(command));
        return;
    }
    (this->*command.action)(command);
}

void ScriptPlayer::fixSeed(const Command& command)
{
    form_.random().fixSeed(command.seed);
}

// The day's course as --today and the page's #today play it, with the
// script's day for the clock's.
void ScriptPlayer::followDay(const Command& command)
{
    platform::seedFromCalendar(form_.random(), [day = command.day] { return day; });
}

void ScriptPlayer::queueDraws(const Command& command)
{
    for (double draw : command.draws)
        form_.random().queue(draw);
}

void ScriptPlayer::pressKey(const Command& command)
{
    keyDown(command.keyCode, command.repeat);
}

void ScriptPlayer::releaseKey(const Command& command)
{
    keyUp(command.keyCode);
}

void ScriptPlayer::ticks(const Command& command)
{
    tick(command.count);
}

void ScriptPlayer::writeState(const Command&)
{
    trace_.write(JsonObject().add("state", FormSnapshot::state(form_)));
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

void ScriptPlayer::writeControls(const Command&)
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
    watchRun(command);
    if (!finished())
        tick(static_cast<long>(runs().played().ticks));
}

// The run starts as play starts it, and the script's own ticks play it on.
void ScriptPlayer::watchRun(const Command& command)
{
    platform::RunSession& played = runs();
    played.onPlayed = [this, &command](const platform::RunReason& mismatch) {
        if (!mismatch.empty())
            fail(command, mismatch.text());
    };
    if (const platform::RunReason refused = played.play(command.name); !refused.empty())
        fail(command, refused.text());
}

// From the tick shown on, the script's keys and clicks steer the run's game.
void ScriptPlayer::takeOver(const Command& command)
{
    if (const platform::RunReason refused = runs().takeOver(); !refused.empty())
        fail(command, refused.text());
}

void ScriptPlayer::seekRun(const Command& command)
{
    if (const platform::RunReason refused = runs().seek(command.count); !refused.empty())
        fail(command, refused.text());
}

// The window's next START races the run: the game traces as ever, the
// ghost's crash goes on a line of its own, and after the game its result,
// with the player's run as a link to race it back.
void ScriptPlayer::raceRun(const Command& command)
{
    platform::RunSession& session = runs();
    session.onGhost = [this, crashed = false](const platform::GhostCar& car) mutable {
        if (car.crashed && !crashed) {
            const platform::Image::PixelPlace& at = car.sprites.front().place;
            trace_.write(JsonObject().add(
                "ghost",
                JsonObject().add("crashed", int(car.ticks)).add("x", at.x).add("y", at.y)));
        }
        crashed = car.crashed;
        showGhost(car);
    };
    session.onRaced = [this, &session](const platform::RaceResult& result) {
        trace_.write(
            JsonObject().add("race", JsonObject()
                                         .add("you", int(result.player))
                                         .add("run", int(result.ghost))
                                         .add("result", platform::raceResultLine(result))
                                         .add("back", session.lastRaceLink().value_or(""))));
    };
    if (const platform::RunReason refused = session.race(command.name); !refused.empty())
        fail(command, refused.text());
}
