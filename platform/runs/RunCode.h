#pragma once

#include "platform/runs/RunReason.h"
#include "platform/runs/RunRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A run as one text that a link can carry: the record's bits (BitStream),
// padded to a whole byte, with their length, then a CRC-32 of those bytes,
// all written in base64url with no padding. Players keep and send these,
// so the layout in RunCode.cpp is a file format: a change to it is a new
// version, and a code of any other version is refused by name, never read
// as something else. One record has one code, the same on every machine.
namespace runcode {

inline constexpr unsigned Version = 1;
// Longer text is refused before a byte of it is read; a game whose code
// would be longer has none.
inline constexpr std::size_t MaxLength = 65536;
// What a link holds before its code: one to watch the run, one to race it.
inline constexpr std::string_view LinkMark = "#run=";
inline constexpr std::string_view RaceMark = "#race=";

} // namespace runcode

// A code read: its record, or why there is none.
struct DecodedRun {
    RunRecord record;
    RunReason error;

    explicit operator bool() const { return error.empty(); }
};

// Empty for a record that no game makes: an input before the one ahead of
// it or after the game's end, an input of no kind, or a code over MaxLength.
std::string encodeRun(const RunRecord& run);
DecodedRun decodeRun(std::string_view code);
// The code that a link holds: what follows its "#run=" or "#race=", or the
// whole text where it has neither, as a code sent alone is.
std::string_view codeOfLink(std::string_view link);
// A code, or a link with everything up to and including its "#run=" or "#race=".
DecodedRun decodeRunLink(std::string_view link);

// The outer layer alone: bytes given their length (their second byte) and
// their check value, and written as text. For codes built bit by bit (the
// tests' damaged codes, the fuzzer's).
std::string sealRunCode(std::vector<std::uint8_t> bytes);

} // namespace platform
