#pragma once

#include "platform/forms/FormObserver.h"
#include "platform/runs/RunRecord.h"

#include <optional>
#include <string>

namespace platform {

class Form;
class RunGame;

// Records every game played in a window, from its START to the message box
// that ends it, as it is played: the seed its reset left, what it carried
// over, and each input that reached the game with the number of ticks run
// before it. It hears the form's event entry, so a game played back from a
// record is recorded again the same. A game that took a queued draw (a
// tool's) does not follow from its seed, and is kept as no record, with why.
class RunRecorder : private FormObserver {
public:
    explicit RunRecorder(RunGame& game);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // The last game that ended: its record, or nothing, when no game has
    // ended yet or the last one could not be recorded.
    const std::optional<RunRecord>& lastRun() const { return lastRun_; }
    // Why the last game that ended has no record; empty when it has one.
    const std::string& lastRunRefused() const { return lastRefusal_; }
    // Whether a game is being recorded now.
    bool recording() const { return recording_; }

private:
    void clickRan(CommandButton& button) override;
    void keyDownRan(std::int16_t keyCode, std::int16_t shift, bool repeat) override;
    void keyUpRan(std::int16_t keyCode, std::int16_t shift) override;
    void timerRan(Control&) override;
    void messageBoxOpening() override;
    void loadRan() override;
    void keep(RunInput::Kind kind, std::int16_t code, std::int16_t shift, bool repeat);

    RunGame& game_;
    // Kept apart from the game, which may be gone by the time this goes.
    Form& form_;
    bool recording_ = false;
    RunRecord run_;
    std::uint64_t queuedAtStart_ = 0;
    std::string refusal_;
    std::optional<RunRecord> lastRun_;
    std::string lastRefusal_;
};

} // namespace platform
