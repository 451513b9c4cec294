#include "replay/ReplayScript.h"

#include "game/Form1.h"
#include "platform/forms/Twips.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// Every control with a place in the window can be clicked at its centre.
std::set<std::string> clickableNames(const Form1& form)
{
    std::set<std::string> names;
    for (const platform::Control* c : form.controls())
        if (c->kind() != platform::Control::Kind::Timer)
            names.insert(c->Name());
    return names;
}

} // namespace

ScriptParser scriptParserFor(const Form1& form)
{
    return ScriptParser(clickableNames(form), platform::toPixels(form.ScaleWidth()),
                        platform::toPixels(form.ScaleHeight()));
}

bool readReplayScript(const char* path, const Form1& form, std::vector<Command>& commands)
{
    std::ifstream file;
    if (path) {
        // A folder opens like a file, to read as nothing under Node or fail
        // to read on the desktop: either way it is no empty script.
        std::error_code error;
        if (!std::filesystem::is_directory(path, error))
            file.open(path);
        if (!file.is_open()) {
            std::fprintf(stderr, "zanvik-replay: cannot read %s\n", path);
            return false;
        }
    }
    ScriptParser parser = scriptParserFor(form);
    std::istream& in = path ? static_cast<std::istream&>(file) : std::cin;
    const bool read = parser.parse(in);
    // A read that fails part way leaves no shorter script to play.
    if (in.bad()) {
        std::fprintf(stderr, "zanvik-replay: cannot read %s\n", path ? path : "standard input");
        return false;
    }
    if (!read) {
        std::fprintf(stderr, "%s\n", parser.error().c_str());
        return false;
    }
    commands = parser.commands();
    return true;
}
