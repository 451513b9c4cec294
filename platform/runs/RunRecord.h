#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// One input that reached the game during a run, and when: after `tick`
// ticks of the game had run (0: between START and the first tick).
struct RunInput {
    enum class Kind : std::uint8_t { KeyDown, KeyUp, Click };

    std::uint32_t tick = 0;
    Kind kind = Kind::KeyDown;
    // A key's code, or the clicked button's place in Form::controls().
    std::int16_t code = 0;
    // A key's modifier bits.
    std::int16_t shift = 0;
    // A key held down and repeating.
    bool repeat = false;

    friend bool operator==(const RunInput& a, const RunInput& b)
    {
        return a.tick == b.tick && a.kind == b.kind && a.code == b.code && a.shift == b.shift &&
               a.repeat == b.repeat;
    }
};

// One game as it was played, from its START to its GAME OVER box: what the
// game read that does not follow from the game itself. The rest of a run
// follows from these, on every machine.
struct RunRecord {
    // Which rules of the race made it: a run plays back only under the same.
    std::uint32_t rules = 0;
    // The random source's seed, as the reset before the game set it.
    std::uint64_t seed = 0;
    // What the game carries over from the one before, in the game's order.
    std::vector<std::int32_t> carried;
    // In the order they came.
    std::vector<RunInput> inputs;
    // The game's length in ticks, and the score its GAME OVER box showed.
    std::uint32_t ticks = 0;
    std::int32_t score = 0;

    friend bool operator==(const RunRecord& a, const RunRecord& b)
    {
        return a.rules == b.rules && a.seed == b.seed && a.carried == b.carried &&
               a.inputs == b.inputs && a.ticks == b.ticks && a.score == b.score;
    }
};

} // namespace platform
