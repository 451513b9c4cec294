// zanvik-replay with no screen: the same Form1 and the same script as the
// desktop's, for a build with no window system, such as WebAssembly under
// Node. It prints what the game did as JSON Lines, line for line what the
// desktop's zanvik-replay prints.
#include "game/Form1.h"
#include "replay/HeadlessReplay.h"
#include "replay/ReplayScript.h"
#include "replay/TraceWriter.h"

#include <cstdio>

// The desktop's print font, baked from its own rendering.
const platform::TextFace& bakedFace();

int main(int argc, char* argv[])
{
    if (argc > 2) {
        std::fputs("usage: zanvik-replay [SCRIPT]\n", stderr);
        return BadScript;
    }
    Form1 form;
    std::vector<Command> commands;
    if (!readReplayScript(argc == 2 ? argv[1] : nullptr, form, commands))
        return BadScript;
    if (const Command* command = ScriptPlayer::needingScreen(commands)) {
        std::fprintf(stderr, "line %d: %s\n", command->line,
                     ScriptPlayer::screenNeeded(*command).c_str());
        return BadScript;
    }

    TraceWriter trace(stdout);
    return HeadlessReplay::playScript(form, bakedFace(), trace, std::move(commands));
}
