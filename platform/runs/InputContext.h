#pragma once

#include "platform/input/KeyCode.h"
#include "platform/runs/GapCoder.h"
#include "platform/runs/RunRecord.h"

#include <array>
#include <cstdint>

namespace platform::runcode {

// How a run's code writes an input: as one of these symbols, ranked by what
// came before, and then the ticks since the input before it.
enum class Symbol : std::uint8_t { Left, Right, Release, Repeat, Other };
inline constexpr int SymbolCount = 5;

// The arrows' codes are part of the format: version 1 writes these two short.
inline constexpr std::int16_t LeftCode = KeyCode::Left;
inline constexpr std::int16_t RightCode = KeyCode::Right;
static_assert(LeftCode == 37 && RightCode == 39);

// What the inputs so far leave behind for the next: the symbols' ranks, the
// last key pressed, and the order of each symbol's gaps. The writer and the
// reader of a code each keep one, and move it on by the same inputs.
class InputContext {
public:
    InputContext();

    // The symbol that writes the input: Other only where no other says it.
    Symbol symbolFor(const RunInput& input) const;
    // A symbol of rank r is r ones and a zero, the last rank only ones.
    int rank(Symbol symbol) const;
    Symbol symbolOfRank(int rank) const;
    // A held key's repeats are written as their difference from this
    // prediction, any other input's gap by its gap coder at this order.
    bool predicts(Symbol symbol) const { return symbol == Symbol::Repeat && state_ != Free; }
    std::uint64_t predictedGap() const { return state_ == Pressed ? repeatDelay_ : repeatGap_; }
    int gapOrder(Symbol symbol) const { return coders_[state_][index(symbol)].order(); }

    // Moves on by an input written as symbol, at or after the last one's tick.
    void advance(const RunInput& input, Symbol symbol);

    std::uint32_t tick() const { return tick_; }
    // Whether a key was pressed at all, and the code and shift of the last.
    bool anyKeyDown() const { return keyDown_; }
    std::int16_t code() const { return code_; }
    std::int16_t shift() const { return shift_; }

private:
    // Free at the start and after a KeyUp or a Click, Pressed after a
    // KeyDown, Repeating after a repeated KeyDown.
    enum State : std::uint8_t { Free, Pressed, Repeating };
    static constexpr int StateCount = 3;
    static std::size_t index(Symbol symbol) { return static_cast<std::size_t>(symbol); }

    State state_ = Free;
    bool keyDown_ = false;
    std::int16_t code_ = 0;
    std::int16_t shift_ = 0;
    std::uint32_t tick_ = 0;
    // A keyboard's usual delay, 500 ms, and its rate, 30 a second, in ticks.
    std::uint64_t repeatDelay_ = 31;
    std::uint64_t repeatGap_ = 2;
    std::array<std::array<GapCoder, SymbolCount>, StateCount> coders_;
};

} // namespace platform::runcode
