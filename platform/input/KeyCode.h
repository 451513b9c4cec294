#pragma once

#include <cstdint>

namespace platform {

// The codes that a key event's KeyCode carries: every key the game knows has
// its name here, and nowhere else a number. A letter is its capital's
// character code and a digit its own; KeyTable gives each key its other
// names.
namespace KeyCode {
constexpr std::int16_t Backspace = 8;
constexpr std::int16_t Tab = 9;
constexpr std::int16_t Enter = 13;
constexpr std::int16_t Shift = 16;
constexpr std::int16_t Ctrl = 17;
constexpr std::int16_t Alt = 18;
constexpr std::int16_t Pause = 19;
constexpr std::int16_t CapsLock = 20;
constexpr std::int16_t Escape = 27;
constexpr std::int16_t Space = 32;
constexpr std::int16_t PageUp = 33;
constexpr std::int16_t PageDown = 34;
constexpr std::int16_t End = 35;
constexpr std::int16_t Home = 36;
constexpr std::int16_t Left = 37;
constexpr std::int16_t Up = 38;
constexpr std::int16_t Right = 39;
constexpr std::int16_t Down = 40;
constexpr std::int16_t Insert = 45;
constexpr std::int16_t Delete = 46;
// The digits 0 to 9, in a row.
constexpr std::int16_t Digit0 = '0';
constexpr std::int16_t Digit9 = '9';
// The letters A to Z, in a row.
constexpr std::int16_t A = 'A';
constexpr std::int16_t Z = 'Z';
// The function keys F1 to F16, in a row.
constexpr std::int16_t F1 = 112;
constexpr std::int16_t F16 = 127;
} // namespace KeyCode

// The bits of a key event's Shift argument: the modifier keys held with it.
namespace ShiftMask {
constexpr std::int16_t Shift = 1;
constexpr std::int16_t Ctrl = 2;
constexpr std::int16_t Alt = 4;
} // namespace ShiftMask

// A key event's Shift argument, from the modifiers a device reports.
constexpr std::int16_t shiftState(bool shift, bool ctrl, bool alt)
{
    return static_cast<std::int16_t>((shift ? ShiftMask::Shift : 0) | (ctrl ? ShiftMask::Ctrl : 0) |
                                     (alt ? ShiftMask::Alt : 0));
}

} // namespace platform
