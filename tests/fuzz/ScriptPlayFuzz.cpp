// Any script that the reader takes, played against the game with no screen
// as the headless zanvik-replay plays it: the game and the player must come
// through whatever keys, clicks, ticks, draws and dismissals it gives, in any
// order, and end with the replay's exit code.
//
// A script may ask for at most MostTicks ticks in all (the reader allows
// 100,000,000 in one line, a real replay's bound): room for twenty bends and
// several games, and one input still plays in well under a second. Commands
// that need a screen are the Qt replay's, not this one's.
#include "FuzzCheck.h"
#include "game/Form1.h"
#include "replay/HeadlessReplay.h"
#include "replay/ReplayScript.h"
#include "replay/ScriptVerbs.h"
#include "replay/TraceWriter.h"

#include <cstdint>
#include <sstream>
#include <string>

// The desktop's print font, baked from its own rendering.
const platform::TextFace& bakedFace();

namespace {

constexpr long MostTicks = 2000;

// The ticks the script asks for, stopping at the bound.
long ticksAskedFor(const std::vector<Command>& commands)
{
    long ticks = 0;
    for (const Command& command : commands)
        if (command.verb->word == "tick" && (ticks += command.count) > MostTicks)
            break;
    return ticks;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Form1 form;
    ScriptParser parser = scriptParserFor(form);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    if (!parser.parse(in) || ScriptPlayer::needingScreen(parser.commands()) ||
        ticksAskedFor(parser.commands()) > MostTicks)
        return -1;
    // The clock never seeds a fuzzed game: the same input plays the same game.
    form.random().fixSeed(0);
    TraceWriter trace([](const std::string& line) {
        FUZZ_CHECK(line.size() >= 2 && line.front() == '{' && line.back() == '}' &&
                       line.find('\n') == std::string::npos,
                   "%s", line.c_str());
    });
    const int code = HeadlessReplay::playScript(form, bakedFace(), trace, parser.commands());
    FUZZ_CHECK(code == 0 || code == BadScript, "exit code %d", code);
    return 0;
}
