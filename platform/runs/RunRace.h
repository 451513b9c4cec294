#pragma once

#include "platform/forms/FormObserver.h"
#include "platform/forms/GhostCar.h"
#include "platform/runs/RunGame.h"
#include "platform/runs/RunGhost.h"
#include "platform/runs/RunRecord.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// How a race against a run's ghost came out: the ticks each lasted.
struct RaceResult {
    std::uint32_t player = 0;
    std::uint32_t ghost = 0;
    // Empty when the ghost crashed where the run's code says.
    RunReason mismatch;
};

// The line a player reads after the race, in English: who lasted longer, by
// how many ticks.
std::string raceResultLine(const RaceResult& result);

// A run raced in a window. The window's next game, started by START as
// ever, starts from the run's seed and carried values, so that its course is
// the run's; beside it the run's ghost plays in step, one tick for each of
// the player's. Nothing of the player's game changes: only its START's seed
// and carried values are the run's. When the game is over, its result.
class RunRace : private FormObserver {
public:
    explicit RunRace(RunGame& player);
    ~RunRace() override;
    RunRace(const RunRace&) = delete;
    RunRace& operator=(const RunRace&) = delete;

    // The window's next START races the run, its ghost in the game's unseen
    // game: empty, or why not, and then nothing has changed.
    RunReason arm(const RunRecord& run);
    bool armed() const { return armed_; }
    // The next START plays an ordinary game again.
    void disarm();
    // Held, a START is no race's: a run watched in the window starts its own.
    void hold(bool held) { held_ = held; }
    // Whether a raced game is under way.
    bool racing() const { return ghost_ && !armed_; }
    // Told when the ghost comes, moves, crashes, or goes with the game.
    std::function<void(const GhostCar&)> onGhost;
    // Told once the raced game is over and the window is back on its title.
    std::function<void(const RaceResult&)> onRaced;

private:
    void clickRan(CommandButton& button) override;
    void timerRan(Control& timer) override;
    void messageBoxOpening() override;
    void loadRan() override;
    void showGhost();
    void endRace();

    RunGame& player_;
    Form& form_;
    RunRecord run_;
    std::unique_ptr<RunGhost> ghost_;
    bool armed_ = false;
    bool held_ = false;
    std::uint32_t ticks_ = 0;
    bool ended_ = false;
};

} // namespace platform
