#pragma once

#include "platform/forms/CalendarDay.h"

#include <cstdint>
#include <string>
#include <vector>

class ScriptPlayer;
struct Command;
struct ScriptVerb;

// One of the player's steps, which plays one command of a script.
using ScriptAction = void (ScriptPlayer::*)(const Command&);

// One line of a replay script, checked and ready to run; a line of `key`
// is two of them, its keydown and its keyup.
struct Command {
    // The verb of its line, from the script's table of verbs, and the step
    // of the player that plays this command of it.
    const ScriptVerb* verb = nullptr;
    ScriptAction action = nullptr;
    int line = 0;
    std::uint64_t seed = 0;    // seed
    platform::CalendarDay day; // today: the day its calendar gives
    std::vector<double> draws; // random
    int keyCode = 0;           // keydown, keyup, key: the game's key code
    bool repeat = false;       // keydown: an auto-repeat
    std::string name;          // click NAME; the FILE of shot; the DIR of pictures; play CODE
    int x = 0;                 // click X Y, in client-area pixels
    int y = 0;
    long count = 1;     // tick
    double seconds = 0; // run
};
