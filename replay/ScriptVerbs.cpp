#include "replay/ScriptVerbs.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace {

// The least and most words that one form takes.
std::pair<std::size_t, std::size_t> arityOf(const std::string& form)
{
    std::istringstream in(form);
    std::size_t least = 0;
    std::size_t most = 0;
    for (std::string word; in >> word;) {
        const bool optional = word.front() == '[';
        const bool many = word.size() > 3 && word.compare(word.size() - 3, 3, "...") == 0;
        least += optional ? 0 : 1;
        most = many || most == SIZE_MAX ? SIZE_MAX : most + 1;
    }
    return {least, most};
}

} // namespace

std::size_t ScriptVerb::leastArguments() const
{
    std::size_t least = SIZE_MAX;
    for (const std::string& form : forms)
        least = std::min(least, arityOf(form).first);
    return least;
}

std::size_t ScriptVerb::mostArguments() const
{
    std::size_t most = 0;
    for (const std::string& form : forms)
        most = std::max(most, arityOf(form).second);
    return most;
}

std::string ScriptVerb::usage() const
{
    std::string text;
    for (const std::string& form : forms)
        text += (text.empty() ? "\"" : " or \"") + word + (form.empty() ? "" : " " + form) + "\"";
    return text;
}

const std::vector<ScriptVerb>& scriptVerbs()
{
    static const std::vector<ScriptVerb> verbs = {
        {"seed", {"N"}},
        {"random", {"R..."}},
        {"keydown", {"KEY [repeat]"}},
        {"keyup", {"KEY"}},
        {"key", {"KEY"}},
        {"click", {"NAME", "X Y"}},
        {"tick", {"[N]"}},
        {"run", {"SECONDS"}, true},
        {"dismiss", {""}},
        {"state", {""}},
        {"controls", {""}},
        {"shot", {"FILE"}, true},
        {"pictures", {"DIR"}, true},
        {"lastrun", {""}},
        {"play", {"CODE"}},
    };
    return verbs;
}

const ScriptVerb* scriptVerbNamed(const std::string& word)
{
    const std::vector<ScriptVerb>& verbs = scriptVerbs();
    const auto found = std::find_if(verbs.begin(), verbs.end(),
                                    [&word](const ScriptVerb& verb) { return verb.word == word; });
    return found == verbs.end() ? nullptr : &*found;
}
