#pragma once

#include "replay/Command.h"

#include <istream>
#include <set>
#include <string>
#include <vector>

// Reads a whole replay script before anything runs, so that a bad line stops
// the replay before the game has seen any input.
class ScriptParser {
public:
    // clickable: the control names that `click NAME` accepts; width and
    // height: the client area in pixels, the bounds of `click X Y`.
    ScriptParser(std::set<std::string> clickable, int width, int height);

    // False at the first malformed line, with error() as "line N: ...".
    bool parse(std::istream& in);
    const std::vector<Command>& commands() const { return commands_; }
    const std::string& error() const { return error_; }

private:
    void parseLine(const std::vector<std::string>& words, int line);

    std::set<std::string> clickable_;
    int width_;
    int height_;
    std::vector<Command> commands_;
    std::string error_;
};
