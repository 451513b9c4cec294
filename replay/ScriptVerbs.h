#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One verb of the replay script. This table is the one list of them: the
// script reader reads only these, a player with no screen refuses what needs
// one by its flag, and ScriptVerbsTest holds the manual, the README, the
// fuzzers' dictionary and the page tests' reader to it.
struct ScriptVerb {
    std::string word;
    // The words that follow the verb, in each form it takes, as the manual
    // writes them: "[N]" may be left out, "R..." is one or more, a word in
    // capitals stands for a value and one in small letters is itself.
    std::vector<std::string> forms;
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
