#include "replay/ScriptParser.h"

#include "replay/ScriptVerbs.h"
#include "replay/ScriptWords.h"

#include <sstream>

namespace {

// A word that starts with # starts a comment, to the end of the line; a #
// inside a word is the word's, as in a link to a run.
std::vector<std::string> wordsOf(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word && word.front() != '#';)
        words.push_back(word);
    return words;
}

// The words after the verb, as many as one of its forms takes.
void expectArguments(const std::vector<std::string>& words, const ScriptVerb& verb)
{
    const std::size_t arguments = words.size() - 1;
    if (arguments < verb.leastArguments() || arguments > verb.mostArguments())
        throw scriptWords::LineError("expected " + verb.usage());
}

} // namespace

ScriptParser::ScriptParser(std::set<std::string> clickable, int width, int height)
    : clickable_(std::move(clickable)), width_(width), height_(height)
{}

bool ScriptParser::parse(std::istream& in)
{
    commands_.clear();
    error_.clear();
    int line = 0;
    for (std::string text; std::getline(in, text);) {
        ++line;
        const std::vector<std::string> words = wordsOf(text);
        if (words.empty())
            continue;
        try {
            parseLine(words, line);
        } catch (const scriptWords::LineError& e) {
            error_ = "line " + std::to_string(line) + ": " + e.what();
            commands_.clear();
            return false;
        }
    }
    return true;
}

// A line of a verb of the table, read by its reader once it has as many
// words as one of its forms: one command for each of the verb's steps.
void ScriptParser::parseLine(const std::vector<std::string>& words, int line)
{
    const ScriptVerb* verb = scriptVerbNamed(words[0]);
    if (!verb)
        throw scriptWords::LineError("unknown command " + scriptWords::quoted(words[0]));
    expectArguments(words, *verb);
    Command command = verb->read({words, clickable_, width_, height_});
    command.verb = verb;
    command.line = line;
    for (const ScriptAction action : verb->actions) {
        command.action = action;
        commands_.push_back(command);
    }
}
