// The numbers of a replay: a script's words read as numbers, and the trace's
// numbers and strings as it writes them. The first byte picks what the rest
// is: a word of a script, the bits of a double, or a string for the trace.
// Each is held against the C library's own reading and the standard
// library's own writing, which know nothing of fast_float or {fmt}.
#include "FuzzCheck.h"
#include "replay/JsonObject.h"
#include "replay/ScriptParser.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

// The script of one line, read: its commands, or none.
std::vector<Command> read(const std::string& line)
{
    ScriptParser parser({}, 294, 275);
    std::istringstream in(line);
    return parser.parse(in) ? parser.commands() : std::vector<Command>();
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A word a script gives as a draw, a seed or a tick count: when taken, it is
// the number that strtod or strtoull reads from the whole word.
void scriptWord(const std::string& word)
{
    const std::vector<Command> random = read("random " + word);
    if (random.size() == 1 && random[0].draws.size() == 1) {
        const double draw = random[0].draws[0];
        char* end = nullptr;
        const double expected = std::strtod(word.c_str(), &end);
        FUZZ_CHECK(end == word.c_str() + word.size(), "\"%s\" taken as %.17g", word.c_str(), draw);
        FUZZ_CHECK(sameBits(draw, expected), "\"%s\" read as %.17g, not %.17g", word.c_str(), draw,
                   expected);
    }
    const std::vector<Command> seed = read("seed " + word);
    if (seed.size() == 1) {
        FUZZ_CHECK(word.find_first_not_of("0123456789") == std::string::npos, "seed \"%s\"",
                   word.c_str());
        errno = 0;
        const unsigned long long expected = std::strtoull(word.c_str(), nullptr, 10);
        FUZZ_CHECK(errno == 0 && seed[0].seed == expected, "seed \"%s\" read as %llu", word.c_str(),
                   static_cast<unsigned long long>(seed[0].seed));
    }
}

// A double the trace writes: the standard library's shortest text, which
// reads back as the very same double, in a script as everywhere else.
void traceNumber(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t pattern = 0;
    std::memcpy(&pattern, data, std::min(size, sizeof pattern));
    double value = 0;
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value))
        return;
    char standard[64];
    const std::string text = JsonObject::number(value);
    const std::string expected(standard,
                               std::to_chars(standard, standard + sizeof standard, value).ptr);
    FUZZ_CHECK(text == expected, "%s written as %s", expected.c_str(), text.c_str());
    FUZZ_CHECK(sameBits(std::strtod(text.c_str(), nullptr), value), "%s", text.c_str());
    if (value >= 0 && value < 1) {
        const std::vector<Command> random = read("random " + text);
        FUZZ_CHECK(random.size() == 1 && sameBits(random[0].draws.at(0), value), "random %s",
                   text.c_str());
    }
}

int hexDigit(char c)
{
    return c <= '9' ? c - '0' : c - 'a' + 10;
}

// Any bytes as a JSON string: quoted, with no control character left, and
// read back to the very bytes.
void traceString(const std::string& value)
{
    const std::string text = JsonObject::string(value);
    FUZZ_CHECK(text.size() >= 2 && text.front() == '"' && text.back() == '"', "%s", text.c_str());
    std::string back;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        FUZZ_CHECK(byte >= 0x20 && byte != '"', "byte 0x%02x at %zu", byte, i);
        if (byte != '\\') {
            back += text[i];
            continue;
        }
        FUZZ_CHECK(i + 2 < text.size(), "a lone backslash at %zu", i);
        const char escaped = text[++i];
        if (escaped == 'u') {
            FUZZ_CHECK(i + 5 < text.size() && text.compare(i + 1, 2, "00") == 0, "\\u at %zu", i);
            back += static_cast<char>(hexDigit(text[i + 3]) * 16 + hexDigit(text[i + 4]));
            i += 4;
        } else {
            FUZZ_CHECK(escaped == '"' || escaped == '\\', "\\%c", escaped);
            back += escaped;
        }
    }
    FUZZ_CHECK(back == value, "%s read back otherwise", text.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return -1;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0:
        // One word: the reader splits a line at blanks, and # starts a comment.
        if (rest.empty() || rest.find_first_of(" \t\n\v\f\r#") != std::string::npos ||
            rest.find('\0') != std::string::npos)
            return -1;
        scriptWord(rest);
        break;
    case 1:
        traceNumber(data + 1, size - 1);
        break;
    default:
        traceString(rest);
        break;
    }
    return 0;
}
