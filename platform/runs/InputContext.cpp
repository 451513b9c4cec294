#include "platform/runs/InputContext.h"

namespace platform::runcode {

namespace {

// Each state's symbols, the likeliest first.
constexpr std::array<std::array<Symbol, SymbolCount>, 3> Ranks{{
    {Symbol::Left, Symbol::Right, Symbol::Other, Symbol::Release, Symbol::Repeat},
    {Symbol::Release, Symbol::Repeat, Symbol::Other, Symbol::Left, Symbol::Right},
    {Symbol::Repeat, Symbol::Release, Symbol::Other, Symbol::Left, Symbol::Right},
}};

// The ticks since the input before, by state and symbol (in Symbol's
// order), as a player leaves them before the first of the game: after a
// release a second or so before the next press, an arrow held for a fifth
// of one, a release soon after a repeat. 0: a held key's repeats, which
// come after the keyboard's delay and then at its rate, are written as the
// signed EG difference from the last delay, or from the last ticks between
// two repeats, which hardly ever change.
constexpr std::array<std::array<std::uint8_t, SymbolCount>, 3> FirstGaps{{
    {40, 40, 40, 40, 40},
    {14, 14, 14, 0, 14},
    {2, 2, 2, 0, 2},
}};

} // namespace

InputContext::InputContext()
{
    for (std::size_t after = 0; after < coders_.size(); ++after)
        for (std::size_t symbol = 0; symbol < SymbolCount; ++symbol)
            coders_[after][symbol].start(FirstGaps[after][symbol]);
}

Symbol InputContext::symbolFor(const RunInput& input) const
{
    using Kind = RunInput::Kind;
    const bool lastKey = keyDown_ && input.code == code_ && input.shift == shift_;
    if (input.kind == Kind::KeyDown && !input.repeat && input.shift == 0 &&
        (input.code == LeftCode || input.code == RightCode))
        return input.code == LeftCode ? Symbol::Left : Symbol::Right;
    if (input.kind == Kind::KeyDown && input.repeat && lastKey)
        return Symbol::Repeat;
    if (input.kind == Kind::KeyUp && !input.repeat && lastKey)
        return Symbol::Release;
    return Symbol::Other;
}

int InputContext::rank(Symbol symbol) const
{
    int rank = 0;
    while (Ranks[state_][rank] != symbol)
        ++rank;
    return rank;
}

Symbol InputContext::symbolOfRank(int rank) const
{
    return Ranks[state_][rank];
}

void InputContext::advance(const RunInput& input, Symbol symbol)
{
    const std::uint64_t gap = input.tick - tick_;
    if (predicts(symbol))
        (state_ == Pressed ? repeatDelay_ : repeatGap_) = gap;
    else
        coders_[state_][index(symbol)].add(gap);
    tick_ = input.tick;
    if (input.kind != RunInput::Kind::KeyDown) {
        state_ = Free;
        return;
    }
    state_ = input.repeat ? Repeating : Pressed;
    keyDown_ = true;
    code_ = input.code;
    shift_ = input.shift;
}

} // namespace platform::runcode
