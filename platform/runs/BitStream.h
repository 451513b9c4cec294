#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Bits written most significant first into whole bytes, so that what is
// written is the same on every machine, whatever its byte order. Small
// numbers go as exp-Golomb codes of order k: the number plus 2^k, written in
// binary after as many zeros as that has digits beyond k + 1. A small number
// takes few bits, and a large one is still one code, not a failure. Numbers
// near 2^k go as Rice codes of order k, a bit shorter: the number's
// quotient by 2^k as that many ones and a zero, then its low k bits; past
// RiceOnes ones the rest of the quotient follows as an exp-Golomb code.
class BitWriter {
public:
    // The low `count` bits of `value`, the highest first (count at most 64).
    void bits(std::uint64_t value, int count);
    void expGolomb(std::uint64_t value, int k = 0);
    void rice(std::uint64_t value, int k);
    // Zeros up to the next whole byte.
    void pad();

    std::size_t size() const { return bitCount_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t bitCount_ = 0;
};

// Reads what BitWriter wrote from the first `bitCount` bits of bytes it does
// not own. A read past the end or an exp-Golomb code longer than 64 bits
// fails: it gives nothing, and the reader remembers why.
class BitReader {
public:
    enum class Failure : std::uint8_t { None, RanOut, TooLong };

    BitReader(const std::uint8_t* bytes, std::size_t bitCount) : bytes_(bytes), bitCount_(bitCount)
    {}

    std::optional<std::uint64_t> bits(int count);
    std::optional<std::uint64_t> expGolomb(int k = 0);
    std::optional<std::uint64_t> rice(int k);
    bool bit() { return bits(1).value_or(0) != 0; }

    std::size_t left() const { return bitCount_ - position_; }
    std::size_t position() const { return position_; }
    Failure failure() const { return failure_; }

private:
    std::optional<std::uint64_t> fail(Failure failure);

    const std::uint8_t* bytes_;
    std::size_t bitCount_;
    std::size_t position_ = 0;
    Failure failure_ = Failure::None;
};

inline constexpr int RiceOnes = 8;

// Signed numbers as exp-Golomb codes take the zigzag order: 0, -1, 1, -2, 2 ...
inline std::uint64_t zigzag(std::int64_t value)
{
    return value < 0 ? ~(static_cast<std::uint64_t>(value) << 1)
                     : static_cast<std::uint64_t>(value) << 1;
}

inline std::int64_t unzigzag(std::uint64_t value)
{
    return (value & 1) != 0 ? -static_cast<std::int64_t>(value >> 1) - 1
                            : static_cast<std::int64_t>(value >> 1);
}

} // namespace platform
