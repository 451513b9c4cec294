/*
 * Turns bytes into unpadded base64url text and back, and computes a CRC-32 bit by bit. Both
 * directions shift through a small window of pending bits, and the decoder accepts only the text
 * that the encoder would write, so the same bytes never have two texts.
 */
#include "platform/runs/RunCodeText.h"

namespace platform::runcode {

namespace {

constexpr std::string_view Letters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int letterValue(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '-')
        return 62;
    return c == '_' ? 63 : -1;
}

} // namespace

std::string toBase64Url(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    std::uint32_t pending = 0;
    int pendingBits = 0;
    for (const std::uint8_t byte : bytes) {
        pending = (pending << 8 | byte) & 0xFFFFu;
        pendingBits += 8;
        for (; pendingBits >= 6; pendingBits -= 6)
            text += Letters[(pending >> (pendingBits - 6)) & 63u];
    }
    // The last 2 or 4 bits go to the top of one more letter, with zeros below: the single byte
    // 0xFF becomes "_w".
    if (pendingBits > 0)
        text += Letters[(pending << (6 - pendingBits)) & 63u];
    return text;
}

bool isBase64UrlLetter(char c)
{
    return letterValue(c) >= 0;
}

bool fromBase64Url(std::string_view text, std::vector<std::uint8_t>& bytes)
{
    if (text.size() % 4 == 1)
        return false;
    std::uint32_t pending = 0;
    int pendingBits = 0;
    for (const char c : text) {
        // Anything but a letter gives -1 here and sets every pending bit, so text must pass
        // isBase64UrlLetter first.
        pending = (pending << 6 | static_cast<std::uint32_t>(letterValue(c))) & 0xFFFu;
        pendingBits += 6;
        if (pendingBits >= 8) {
            pendingBits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(pending >> pendingBits));
        }
    }
    return (pending & ((1u << pendingBits) - 1)) == 0;
}

std::uint32_t crc32(const std::uint8_t* bytes, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        // The subtraction gives all ones when the low bit is set, else zero, so the polynomial is
        // applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace platform::runcode
