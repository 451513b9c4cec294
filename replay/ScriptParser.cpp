#include "replay/ScriptParser.h"

#include "replay/ScriptVerbs.h"

#include "platform/input/KeyTable.h"

#include <fast_float/fast_float.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// The longest run a script may ask for: an hour of play.
constexpr double LongestRun = 3600;
constexpr unsigned long long MostTicks = 100'000'000;

// A malformed line; its message becomes the text after "line N: ".
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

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

// A word of the script as a message quotes it: whatever a script attached to
// a bug report holds, the message stays one short line of plain text. The
// word is cut after its first 32 characters, and a byte that would not show
// as a character is written as \xNN.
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

// A word that starts with # starts a comment, to the end of the line; a #
// inside a word is the word's, as in a link to a run.
std::vector<std::string> wordsOf(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word && word.front() != '#';)
        words.push_back(word);
    return words;
}

// The words after the verb, as many as one of its forms takes.
void expectArguments(const std::vector<std::string>& words, const ScriptVerb& verb)
{
    const std::size_t arguments = words.size() - 1;
    if (arguments < verb.leastArguments() || arguments > verb.mostArguments())
        throw LineError("expected " + verb.usage());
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

// A number as the script writes it, read to the nearest double, whatever
// the C locale's decimal point. One too large for a double, or too small to
// be anything but 0, is not a number.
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

int keyCodeNamed(const std::string& word)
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

Command commandOf(Command::Kind kind)
{
    Command command;
    command.kind = kind;
    return command;
}

Command seedLine(const std::vector<std::string>& words)
{
    Command command = commandOf(Command::Kind::Seed);
    command.seed = wholeNumber(words[1], UINT64_MAX);
    return command;
}

Command randomLine(const std::vector<std::string>& words)
{
    Command command = commandOf(Command::Kind::Random);
    for (std::size_t i = 1; i < words.size(); ++i)
        command.draws.push_back(draw(words[i]));
    return command;
}

Command tickLine(const std::vector<std::string>& words)
{
    Command command = commandOf(Command::Kind::Tick);
    command.count = words.size() == 2 ? static_cast<long>(wholeNumber(words[1], MostTicks)) : 1;
    return command;
}

Command runLine(const std::vector<std::string>& words)
{
    Command command = commandOf(Command::Kind::Run);
    command.seconds = realNumber(words[1]);
    if (!(command.seconds > 0 && command.seconds <= LongestRun))
        throw LineError(quoted(words[1]) + " is not a number of seconds above 0 and up to " +
                        std::to_string(static_cast<int>(LongestRun)));
    return command;
}

// keydown and keyup, or either half of key.
Command keyEvent(Command::Kind kind, const std::vector<std::string>& words)
{
    Command command = commandOf(kind);
    if (words[0] == "keydown" && words.size() == 3) {
        if (words[2] != "repeat")
            throw LineError("expected \"repeat\", not " + quoted(words[2]));
        command.repeat = true;
    }
    command.keyCode = keyCodeNamed(words[1]);
    return command;
}

// shot takes the FILE to write, pictures the DIR, play the CODE (or link).
Command wordLine(Command::Kind kind, const std::vector<std::string>& words)
{
    Command command = commandOf(kind);
    command.name = words[1];
    return command;
}

} // namespace

ScriptParser::ScriptParser(std::set<std::string> clickable, int width, int height)
    : clickable_(std::move(clickable)), width_(width), height_(height)
{}

bool ScriptParser::parse(std::istream& in)
{
    commands_.clear();
    error_.clear();
    int line = 0;
    for (std::string text; std::getline(in, text);) {
        ++line;
        const std::vector<std::string> words = wordsOf(text);
        if (words.empty())
            continue;
        try {
            parseLine(words, line);
        } catch (const LineError& e) {
            error_ = "line " + std::to_string(line) + ": " + e.what();
            commands_.clear();
            return false;
        }
    }
    return true;
}

void ScriptParser::parseLine(const std::vector<std::string>& words, int line)
{
    for (Command command : commandsOf(words)) {
        command.line = line;
        commands_.push_back(command);
    }
}

std::vector<Command> ScriptParser::commandsOf(const std::vector<std::string>& words) const
{
    const ScriptVerb* verb = scriptVerbNamed(words[0]);
    if (!verb)
        throw LineError("unknown command " + quoted(words[0]));
    expectArguments(words, *verb);
    std::vector<Command> commands = readLine(verb->word, words);
    for (Command& command : commands)
        command.verb = verb;
    return commands;
}

// The line of a verb of the table, with as many words as one of its forms.
std::vector<Command> ScriptParser::readLine(const std::string& verb,
                                            const std::vector<std::string>& words) const
{
    using Kind = Command::Kind;
    if (verb == "key")
        return {keyEvent(Kind::KeyDown, words), keyEvent(Kind::KeyUp, words)};
    if (verb == "click")
        return {click(words)};
    using Reader = Command (*)(const std::vector<std::string>&);
    static const std::map<std::string, Reader> readers = {
        {"seed", seedLine},
        {"random", randomLine},
        {"keydown", [](const auto& w) { return keyEvent(Kind::KeyDown, w); }},
        {"keyup", [](const auto& w) { return keyEvent(Kind::KeyUp, w); }},
        {"tick", tickLine},
        {"run", runLine},
        {"dismiss", [](const auto&) { return commandOf(Kind::Dismiss); }},
        {"state", [](const auto&) { return commandOf(Kind::State); }},
        {"controls", [](const auto&) { return commandOf(Kind::Controls); }},
        {"shot", [](const auto& w) { return wordLine(Kind::Shot, w); }},
        {"pictures", [](const auto& w) { return wordLine(Kind::Pictures, w); }},
        {"lastrun", [](const auto&) { return commandOf(Kind::LastRun); }},
        {"play", [](const auto& w) { return wordLine(Kind::Play, w); }},
    };
    const auto found = readers.find(verb);
    // A verb added to the table before the reader learnt it.
    if (found == readers.end())
        throw LineError(quoted(verb) + " is in the table of verbs, but the reader cannot read it");
    return {found->second(words)};
}

Command ScriptParser::click(const std::vector<std::string>& words) const
{
    Command command = commandOf(Command::Kind::Click);
    if (words.size() == 2) {
        if (!clickable_.count(words[1]))
            throw LineError(quoted(words[1]) + " is not a control that can be clicked");
        command.name = words[1];
        return command;
    }
    command.x = static_cast<int>(wholeNumber(words[1], static_cast<unsigned>(width_ - 1)));
    command.y = static_cast<int>(wholeNumber(words[2], static_cast<unsigned>(height_ - 1)));
    return command;
}
