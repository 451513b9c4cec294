#pragma once

#include "replay/Command.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

// One line of the script as its verb's reader sees it: the words, the verb
// first, and the window the script is read for.
struct ScriptLine {
    const std::vector<std::string>& words;
    // The control names that `click NAME` accepts.
    const std::set<std::string>& clickable;
    // The client area in pixels, the bounds of `click X Y`.
    int width;
    int height;
};

// One verb of the replay script. This table is the one list of them, and
// each row is all the script reader knows of its verb: the words it takes,
// how they are read and checked, and which of the player's steps play it.
// A player with no screen refuses what needs one by its flag, and
// ScriptVerbsTest holds the manual, the README, the fuzzers' dictionary and
// the page tests' reader to the table.
struct ScriptVerb {
    // The words after the verb, read and checked into the command they stand
    // for; a word that is not what the verb takes throws scriptWords::LineError.
    // The reader is called only with as many words as one of the forms takes.
    using Reader = Command (*)(const ScriptLine& line);

    std::string word;
    // The words that follow the verb, in each form it takes, as the manual
    // writes them: "[N]" may be left out, "R..." is one or more, a word in
    // capitals stands for a value and one in small letters is itself.
    std::vector<std::string> forms;
    Reader read = nullptr;
    // The player's steps that play a line of this verb, one command each and
    // in this order: `key` is a keydown and then a keyup.
    std::vector<ScriptAction> actions;
    // run, shot and pictures need a real window and its timer.
    bool needsScreen = false;

    // How many words may follow the verb, over all its forms.
    std::size_t leastArguments() const;
    std::size_t mostArguments() const;
    // Every form in quotes, as the reader's message gives them:
    // "click NAME" or "click X Y".
    std::string usage() const;
};

const std::vector<ScriptVerb>& scriptVerbs();
// The verb that word names, or null.
const ScriptVerb* scriptVerbNamed(const std::string& word);
