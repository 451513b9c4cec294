#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptVerb;

// One line of a replay script, checked and ready to run. `key` arrives here
// as its two halves, a KeyDown and a KeyUp from the same line.
struct Command {
    enum class Kind {
        Seed,
        Random,
        KeyDown,
        KeyUp,
        Click,
        Tick,
        Run,
        Dismiss,
        State,
        Controls,
        Shot,
        Pictures,
        LastRun,
        Play
    };

    Kind kind = Kind::State;
    // The verb of its line, from the script's table of verbs.
    const ScriptVerb* verb = nullptr;
    int line = 0;
    std::uint64_t seed = 0;    // seed
    std::vector<double> draws; // random
    int keyCode = 0;           // keydown, keyup: the game's key code
    bool repeat = false;       // keydown: an auto-repeat
    std::string name;          // click NAME; the FILE of shot; the DIR of pictures; play CODE
    int x = 0;                 // click X Y, in client-area pixels
    int y = 0;
    long count = 1;     // tick
    double seconds = 0; // run
};
