// The replay's script reader, fed any bytes at all: it takes the script or
// refuses it with one clear line that names a line the script has, and what
// it takes keeps to the bounds that the player relies on.
#include "FuzzCheck.h"
#include "game/Form1.h"
#include "platform/input/KeyTable.h"
#include "replay/ReplayScript.h"
#include "replay/ScriptVerbs.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

// As many lines as std::getline reads: a last line needs no newline.
int linesOf(const std::string& text)
{
    int lines = 0;
    for (const char c : text)
        lines += c == '\n';
    return lines + (!text.empty() && text.back() != '\n');
}

// "line N: why", on one line of printable text, for a line of the script.
void checkError(const std::string& error, int lines)
{
    int line = 0;
    int consumed = 0;
    FUZZ_CHECK(std::sscanf(error.c_str(), "line %d: %n", &line, &consumed) == 1 && consumed > 0,
               "\"%s\"", error.c_str());
    FUZZ_CHECK(line >= 1 && line <= lines, "line %d of %d", line, lines);
    FUZZ_CHECK(error.size() < 256, "%zu bytes", error.size());
    for (const char c : error)
        FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "byte 0x%02x in \"%s\"",
                   static_cast<unsigned char>(c), error.c_str());
}

void checkCommand(const Command& command, int lines, int width, int height)
{
    FUZZ_CHECK(command.line >= 1 && command.line <= lines, "line %d of %d", command.line, lines);
    FUZZ_CHECK(command.verb && scriptVerbNamed(command.verb->word) == command.verb, "line %d",
               command.line);
    const std::vector<ScriptAction>& actions = command.verb->actions;
    FUZZ_CHECK(std::find(actions.begin(), actions.end(), command.action) != actions.end(),
               "line %d", command.line);
    const std::string& verb = command.verb->word;
    if (verb == "random") {
        FUZZ_CHECK(!command.draws.empty(), "line %d", command.line);
        for (const double draw : command.draws)
            FUZZ_CHECK(draw >= 0 && draw < 1, "draw %.17g", draw);
    } else if (verb == "keydown" || verb == "keyup" || verb == "key") {
        FUZZ_CHECK(platform::KeyTable::isKeyCode(command.keyCode), "key %d", command.keyCode);
    } else if (verb == "click") {
        FUZZ_CHECK(!command.name.empty() || (command.x >= 0 && command.x < width &&
                                             command.y >= 0 && command.y < height),
                   "click %d %d", command.x, command.y);
    } else if (verb == "tick") {
        FUZZ_CHECK(command.count >= 0 && command.count <= 100'000'000, "tick %ld", command.count);
    } else if (verb == "run") {
        FUZZ_CHECK(command.seconds > 0 && command.seconds <= 3600, "run %g", command.seconds);
    } else if (verb == "shot" || verb == "pictures") {
        FUZZ_CHECK(!command.name.empty(), "line %d", command.line);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Form1 form;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int lines = linesOf(text);
    ScriptParser parser = scriptParserFor(form);
    std::istringstream in(text);
    if (!parser.parse(in)) {
        checkError(parser.error(), lines);
        FUZZ_CHECK(parser.commands().empty(), "%zu commands", parser.commands().size());
        return 0;
    }
    int last = 0;
    for (const Command& command : parser.commands()) {
        checkCommand(command, lines, 294, 275);
        FUZZ_CHECK(command.line >= last, "line %d after %d", command.line, last);
        last = command.line;
    }
    return 0;
}
