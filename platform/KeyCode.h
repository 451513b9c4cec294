#pragma once

#include <cstdint>

namespace platform {

// The codes that a key event's KeyCode carries, for the keys that the game and
// its tools name. Letters and digits are their capital's character code.
namespace KeyCode {
constexpr std::int16_t Tab = 9;
constexpr std::int16_t Enter = 13;
constexpr std::int16_t Shift = 16;
constexpr std::int16_t Ctrl = 17;
constexpr std::int16_t Escape = 27;
constexpr std::int16_t Space = 32;
constexpr std::int16_t Left = 37;
constexpr std::int16_t Up = 38;
constexpr std::int16_t Right = 39;
constexpr std::int16_t Down = 40;
constexpr std::int16_t A = 65;
} // namespace KeyCode

} // namespace platform
