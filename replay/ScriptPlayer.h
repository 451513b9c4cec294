#pragma once

#include "replay/Command.h"
#include "replay/FormSnapshot.h"
#include "replay/RaceTrace.h"

#include <string>
#include <vector>

class Form1;
class ReplayWindow;
struct ScriptVerb;
class TraceWriter;
namespace platform {
class RunSession;
struct GhostCar;
} // namespace platform

// Plays a replay script against the game and tells what the game did: the
// seeds and draws, the race's numbers and controls when asked, every tick
// that ran and every random draw. How a key, a click or a tick reaches the
// game is the backend's half, the same events whether a real window or none
// shows it.
class ScriptPlayer {
public:
    ScriptPlayer(Form1& form, const ReplayWindow& window, TraceWriter& trace,
                 std::vector<Command> commands);
    virtual ~ScriptPlayer() = default;
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Runs the seeds and draws that head the script at once, so that they
    // reach the reset of the window's load as well and the first game repeats.
    void setUp();
    bool finished() const { return finished_; }
    int exitCode() const { return exitCode_; }

    // The first command whose verb needs a screen, or null: a player with
    // none refuses the whole script for it before anything runs.
    static const Command* needingScreen(const std::vector<Command>& commands);
    // Why such a command cannot run without one.
    static std::string screenNeeded(const Command& command);

protected:
    bool hasNext() const { return next_ < commands_.size(); }
    const Command& takeNext() { return commands_[next_++]; }
    void execute(const Command& command);
    // Stops the replay at a command that cannot run, with its line's number.
    void fail(const Command& command, const std::string& message);
    // The replay is over: nothing more is told, and the exit code is this.
    virtual void finish(int code);
    // Whether a tick could still run: none does while the Interval is 0 or
    // while the game-over box holds the last tick, and until the next command
    // nothing can change that; so `tick 100000000` on the title is over at once.
    bool canTick() const;
    // The game's ticks since the last START.
    int ticksSinceStart() const { return raceTrace_.ticksSinceStart(); }

    // Whether the game is shown: the verbs that need a screen are asked
    // only of a player that has one, and stop the replay in one that has not.
    virtual bool hasScreen() const = 0;
    virtual void keyDown(int keyCode, bool repeat) = 0;
    virtual void keyUp(int keyCode) = 0;
    virtual void click(const Command& command) = 0;
    virtual void tick(long count) = 0;
    virtual void dismiss(const Command& command) = 0;
    // The verbs that need a screen: a player with none is never asked.
    virtual void run(const Command&) {}
    // The owner of the runs of the backend's window: it records every game
    // played there, and plays a run through the window's one way in.
    virtual platform::RunSession& runs() = 0;
    virtual void shot(const Command&) {}
    // The ghost of a raced run moved, crashed, or went: a screen shows it.
    virtual void showGhost(const platform::GhostCar&) {}
    virtual void pictures(const Command&) {}

    Form1& form_;
    TraceWriter& trace_;

private:
    // The table of verbs names the step that plays each: these, and the
    // backend's above.
    friend const std::vector<ScriptVerb>& scriptVerbs();
    void fixSeed(const Command& command);
    void followDay(const Command& command);
    void queueDraws(const Command& command);
    void pressKey(const Command& command);
    void releaseKey(const Command& command);
    void ticks(const Command& command);
    void writeState(const Command& command);
    void writeControls(const Command& command);
    void lastRun(const Command& command);
    void playRun(const Command& command);
    void watchRun(const Command& command);
    void takeOver(const Command& command);
    void seekRun(const Command& command);
    void raceRun(const Command& command);

    const ReplayWindow& window_;
    FormSnapshot snapshot_;
    RaceTrace raceTrace_;
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    bool finished_ = false;
    int exitCode_ = 0;
};
