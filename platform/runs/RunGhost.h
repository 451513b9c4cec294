#pragma once

#include "platform/forms/GhostCar.h"
#include "platform/input/WindowInput.h"
#include "platform/runs/RunGame.h"
#include "platform/runs/RunPlayback.h"

#include <cstdint>
#include <memory>

namespace platform {

// The ghost of a run raced in a window: the run's own car, in a second game
// of the same rules that no window shows and no box stops, played from the
// run's START with its recorded inputs at their ticks, one tick for each of
// the player's. Where the run crashed the ghost stays, and ticks no more.
class RunGhost {
public:
    // under: the lowest Image of the player's car.
    RunGhost(std::unique_ptr<RunGame> game, const RunRecord& run, const Control* under);
    RunGhost(const RunGhost&) = delete;
    RunGhost& operator=(const RunGhost&) = delete;

    // Plays the run's START: empty, or why its game cannot be played.
    RunReason start();
    // One tick of the ghost's game, beside one of the player's.
    void tick();
    bool crashed() const { return crashed_; }
    // The ghost's game's ticks so far.
    std::uint32_t ticks() const { return ticks_; }
    // Empty when the ghost crashed where the run's code says.
    const RunReason& mismatch() const { return mismatch_; }
    // The car as the painter shows it.
    const GhostCar& car() const { return car_; }

private:
    void follow();

    std::unique_ptr<RunGame> game_;
    WindowInput input_;
    RunPlayback playback_;
    RunRecord run_;
    GhostCar car_;
    std::uint32_t ticks_ = 0;
    bool crashed_ = false;
    RunReason mismatch_;
};

} // namespace platform
