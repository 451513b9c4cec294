#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <utility>

namespace platform {

// The program's random source. Draws are uniform in [0, 1) and never 1.
// Randomize reseeds it from the clock, so a game's draws depend on when the
// reset before it ran. The platform may give the seeds that replace the
// clock's (a fixed one for tests and tools, a day's for the day's course),
// and tests may queue exact draws, which come before the generator's and
// survive a reseed. A game drawn only from the generator since its reset
// follows from the seed that reset used, which the source tells.
class RandomSource {
public:
    RandomSource();

    void Randomize();
    double Rnd();

    // Reseeds from a given seed, exactly as Randomize would have with it.
    void reseed(std::uint64_t seed);
    // The seed of the last reseed, Randomize's or reseed's.
    std::uint64_t seed() const { return seed_; }
    // The draws taken since then, queued or generated.
    std::uint64_t drawsSinceSeed() const { return drawsSinceSeed_; }

    // Randomize takes its seed from here in place of the clock's.
    void seedFrom(std::function<std::uint64_t()> seeds) { seeds_ = std::move(seeds); }
    void fixSeed(std::uint64_t seed)
    {
        seedFrom([seed] { return seed; });
    }
    void queue(double draw);
    // The queued draws taken so far, and those still waiting.
    std::uint64_t queuedTaken() const { return queuedTaken_; }
    std::size_t queuedLeft() const { return queued_.size(); }
    // Told of every draw, queued or generated.
    std::function<void(double)> onDraw;

private:
    std::mt19937_64 generator_;
    std::uint64_t seed_ = 0;
    std::uint64_t drawsSinceSeed_ = 0;
    std::uint64_t queuedTaken_ = 0;
    std::function<std::uint64_t()> seeds_;
    std::deque<double> queued_;
};

} // namespace platform
