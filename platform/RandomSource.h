#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>

namespace platform {

// The program's random source. Draws are uniform in [0, 1) and never 1.
// Randomize reseeds it from the clock, so a game's draws depend on when the
// reset before it ran. Tests and tools may fix the seed that replaces the
// clock's, and queue exact draws, which come before the generator's and
// survive a reseed.
class RandomSource {
public:
    RandomSource();

    void Randomize();
    double Rnd();

    void fixSeed(std::uint64_t seed) { fixedSeed_ = seed; }
    void queue(double draw);
    // Told of every draw, queued or generated.
    std::function<void(double)> onDraw;

private:
    std::mt19937_64 generator_;
    std::optional<std::uint64_t> fixedSeed_;
    std::deque<double> queued_;
};

} // namespace platform
