/*
 * Packs numbers into a growing byte vector bit by bit, and unpacks them the same way. The
 * exp-Golomb and Rice codes on both sides are built on bits(), so the byte layout is settled there
 * alone. The reader's first failure sticks: later reads return nothing, so a caller may make
 * several and check failure() once.
 */
#include "platform/runs/BitStream.h"

namespace platform {

namespace {

int binaryDigits(std::uint64_t value)
{
    int digits = 0;
    for (; value != 0; value >>= 1)
        ++digits;
    return digits;
}

} // namespace

void BitWriter::bits(std::uint64_t value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        // A zero byte is added only when its first bit is due, so only ones need setting.
        if (bitCount_ % 8 == 0)
            bytes_.push_back(0);
        if ((value >> i) & 1)
            bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | (0x80 >> (bitCount_ % 8)));
        ++bitCount_;
    }
}

// Values below 2^63 only: the format never writes larger ones.
void BitWriter::expGolomb(std::uint64_t value, int k)
{
    // With k = 0, 5 becomes 6, binary 110, and goes out as 00110. The sum has at least k + 1
    // digits, so the count of zeros is never negative.
    const std::uint64_t shifted = value + (std::uint64_t{1} << k);
    const int digits = binaryDigits(shifted);
    bits(0, digits - 1 - k);
    bits(shifted, digits);
}

void BitWriter::rice(std::uint64_t value, int k)
{
    const std::uint64_t quotient = value >> k;
    if (quotient < RiceOnes) {
        bits(~std::uint64_t{0}, static_cast<int>(quotient));
        bits(0, 1);
    } else {
        // No zero ends a full run of ones, as the reader stops counting at RiceOnes. Below that,
        // 13 with k = 2 has quotient 3 and goes out as 1110, then 01.
        bits(~std::uint64_t{0}, RiceOnes);
        expGolomb(quotient - RiceOnes);
    }
    bits(value, k);
}

void BitWriter::pad()
{
    // The last byte's unused bits are already zero, so only the count moves.
    bitCount_ = bytes_.size() * 8;
}

std::optional<std::uint64_t> BitReader::bits(int count)
{
    if (failure_ != Failure::None)
        return std::nullopt;
    // Checked before any bit is taken, so a failed read leaves the position where it was.
    if (static_cast<std::size_t>(count) > left())
        return fail(Failure::RanOut);
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i, ++position_)
        value = value << 1 | ((bytes_[position_ / 8] >> (7 - position_ % 8)) & 1);
    return value;
}

// A code is at most 64 bits after its zeros, so that a run of zeros in a
// damaged code ends the read at once instead of counting on.
std::optional<std::uint64_t> BitReader::expGolomb(int k)
{
    int zeros = 0;
    while (true) {
        const std::optional<std::uint64_t> next = bits(1);
        if (!next)
            return std::nullopt;
        if (*next != 0)
            break;
        if (++zeros + k + 1 > 64)
            return fail(Failure::TooLong);
    }
    const std::optional<std::uint64_t> rest = bits(zeros + k);
    if (!rest)
        return std::nullopt;
    // Puts back the leading one that ended the zeros: 00110 has two zeros and the rest 10, so 6 -
    // 1 = 5.
    return ((std::uint64_t{1} << (zeros + k)) | *rest) - (std::uint64_t{1} << k);
}

std::optional<std::uint64_t> BitReader::rice(int k)
{
    std::uint64_t quotient = 0;
    // bit() gives false at a failure too; bits(k) below then returns nothing, even for k = 0.
    while (quotient < RiceOnes && bit())
        ++quotient;
    if (quotient == RiceOnes) {
        const std::optional<std::uint64_t> rest = expGolomb();
        if (!rest)
            return std::nullopt;
        // Keeps the quotient, RiceOnes included, within 64 bits once shifted by k.
        if (*rest > (UINT64_MAX >> k) - RiceOnes)
            return fail(Failure::TooLong);
        quotient += *rest;
    }
    const std::optional<std::uint64_t> low = bits(k);
    if (!low)
        return std::nullopt;
    return quotient << k | *low;
}

std::optional<std::uint64_t> BitReader::fail(Failure failure)
{
    failure_ = failure;
    return std::nullopt;
}

} // namespace platform
