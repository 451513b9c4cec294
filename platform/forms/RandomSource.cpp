/*
 * Serves random draws from a queue first and from a 64-bit Mersenne Twister once the queue is
 * empty, counting both kinds alike. Both ways of seeding end in reseed, which restarts the draw
 * count but leaves the queue and its own count alone.
 */
#include "platform/forms/RandomSource.h"

#include <chrono>
#include <stdexcept>

namespace platform {

namespace {

std::uint64_t clockSeed()
{
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

RandomSource::RandomSource()
{
    reseed(clockSeed());
}

void RandomSource::Randomize()
{
    reseed(seeds_ ? seeds_() : clockSeed());
}

void RandomSource::reseed(std::uint64_t seed)
{
    generator_.seed(seed);
    seed_ = seed;
    drawsSinceSeed_ = 0;
}

double RandomSource::Rnd()
{
    double draw;
    if (!queued_.empty()) {
        draw = queued_.front();
        queued_.pop_front();
        ++queuedTaken_;
    } else {
        // The top 53 bits of one output, scaled by 2^-53: every double in
        // [0, 1) on that grid, and never 1 (unlike generate_canonical).
        draw = static_cast<double>(generator_() >> 11) * 0x1.0p-53;
    }
    // Counted before onDraw runs, so the callback sees a count that includes this draw.
    ++drawsSinceSeed_;
    if (onDraw)
        onDraw(draw);
    return draw;
}

void RandomSource::queue(double draw)
{
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(draw >= 0 && draw < 1))
        throw std::invalid_argument("a random draw must lie in [0, 1)");
    queued_.push_back(draw);
}

} // namespace platform
