#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::runcode {

// A run code's outer layer: its bytes as base64url text with no padding, the
// letters a link carries as they are, and the CRC-32 that tells a damaged
// code from a sound one. Written here, not taken from zlib, because the page
// builds the same code with no library beyond the standard one.

std::string toBase64Url(const std::vector<std::uint8_t>& bytes);
bool isBase64UrlLetter(char c);
// The bytes of text that holds only letters; false if its last letter
// holds a part byte or bits that toBase64Url leaves zero.
bool fromBase64Url(std::string_view text, std::vector<std::uint8_t>& bytes);

// zlib's CRC-32, with its polynomial, start and final inversion.
std::uint32_t crc32(const std::uint8_t* bytes, std::size_t size);

} // namespace platform::runcode
