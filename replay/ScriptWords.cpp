#include "replay/ScriptWords.h"

#include "platform/input/KeyTable.h"

#include <fast_float/fast_float.h>

#include <cctype>
#include <charconv>
#include <cmath>

namespace scriptWords {

namespace {

// How many bytes the character at i takes when it shows as itself: an ASCII
// letter, digit or sign, or a character of UTF-8 that is not a control code.
// 0 for a byte that a terminal would take for a command or could not show.
std::size_t shownLength(const std::string& word, std::size_t i)
{
    const auto byte = static_cast<unsigned char>(word[i]);
    if (byte >= 0x20 && byte < 0x7f)
        return 1;
    const std::size_t length = byte >= 0xc2 && byte <= 0xdf   ? 2
                               : byte >= 0xe0 && byte <= 0xef ? 3
                               : byte >= 0xf0 && byte <= 0xf4 ? 4
                                                              : 0;
    if (length == 0 || i + length > word.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(word[i + k]) & 0xc0) != 0x80)
            return 0;
    // U+0080 to U+009F are control codes too.
    if (byte == 0xc2 && static_cast<unsigned char>(word[i + 1]) < 0xa0)
        return 0;
    return length;
}

// Whether the word is a plain decimal: a minus sign perhaps, digits with a
// point perhaps, and an exponent perhaps. No plus sign, hex or spaces.
bool plainDecimal(const std::string& word)
{
    std::size_t i = word.compare(0, 1, "-") == 0 ? 1 : 0;
    const auto digitsFrom = [&word](std::size_t at) {
        std::size_t end = at;
        while (end < word.size() && std::isdigit(static_cast<unsigned char>(word[end])))
            ++end;
        return end - at;
    };
    std::size_t mantissa = digitsFrom(i);
    i += mantissa;
    if (i < word.size() && word[i] == '.') {
        const std::size_t fraction = digitsFrom(i + 1);
        mantissa += fraction;
        i += 1 + fraction;
    }
    if (mantissa == 0)
        return false;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < word.size() && (word[i] == '+' || word[i] == '-'))
            ++i;
        const std::size_t exponent = digitsFrom(i);
        if (exponent == 0)
            return false;
        i += exponent;
    }
    return i == word.size();
}

} // namespace

std::string quoted(const std::string& word)
{
    constexpr int MostShown = 32;
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out = "\"";
    int shown = 0;
    for (std::size_t i = 0; i < word.size(); ++shown) {
        if (shown == MostShown) {
            out += "...";
            break;
        }
        if (const std::size_t length = shownLength(word, i)) {
            out.append(word, i, length);
            i += length;
            continue;
        }
        const auto byte = static_cast<unsigned char>(word[i++]);
        out += "\\x";
        out += Hex[byte >> 4];
        out += Hex[byte & 0xf];
    }
    return out + "\"";
}

unsigned long long wholeNumber(const std::string& word, unsigned long long most)
{
    unsigned long long value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || value > most)
        throw LineError(quoted(word) + " is not a whole number from 0 to " + std::to_string(most));
    return value;
}

double realNumber(const std::string& word)
{
    double value = 0;
    const char* end = word.data() + word.size();
    if (!plainDecimal(word) || fast_float::from_chars(word.data(), end, value).ptr != end)
        throw LineError(quoted(word) + " is not a number");
    const bool vanished = value == 0 && word.find_first_of("123456789") < word.find_first_of("eE");
    if (!std::isfinite(value) || vanished)
        throw LineError(quoted(word) + " is not a number");
    return value;
}

double draw(const std::string& word)
{
    const double value = realNumber(word);
    if (!(value >= 0 && value < 1))
        throw LineError(quoted(word) + " is not a random draw in [0, 1)");
    return value;
}

int keyCode(const std::string& word)
{
    if (const int code = platform::KeyTable::codeOfWord(word))
        return code;
    if (word.find_first_not_of("0123456789") == std::string::npos) {
        // A number is the game's own key code.
        const auto code = static_cast<int>(wholeNumber(word, 255));
        if (platform::KeyTable::isKeyCode(code))
            return code;
        throw LineError("no key has the code " + word);
    }
    throw LineError(quoted(word) + " is not a key");
}

} // namespace scriptWords
