#pragma once

#include "replay/ScriptParser.h"

#include <sstream>
#include <string>
#include <vector>

// A script read as zanvik-replay reads it for the game's client area of
// 294 × 275 pixels, where Command1 can be clicked: the reader's error, or
// empty, and what it read in commands.
inline std::string readScriptError(const std::string& text, std::vector<Command>& commands)
{
    ScriptParser parser({"Command1"}, 294, 275);
    std::istringstream in(text);
    const bool read = parser.parse(in);
    commands = parser.commands();
    return read ? std::string() : parser.error();
}
