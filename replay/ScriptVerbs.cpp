/*
 * Keeps, for each verb of the replay script, one row with the words it takes, the reader that
 * turns them into a Command and the player's steps that play it. A line's verb is looked up by
 * name first, then its word count has to lie within the least and most worked out from the row's
 * forms, and only then may the reader run. The readers index the words without checking how many
 * there are, so that order matters. A value that does not fit throws scriptWords::LineError, and
 * no Command comes back.
 */
#include "replay/ScriptVerbs.h"

#include "replay/ScriptPlayer.h"
#include "replay/ScriptWords.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>

namespace {

// The longest run a script may ask for: an hour of play.
constexpr double LongestRun = 3600;
// The bound itself is accepted, and it fits even a 32-bit long, so ticksLine can cast the count
// without loss.
constexpr unsigned long long MostTicks = 100'000'000;

// The least and most words that one form takes.
std::pair<std::size_t, std::size_t> arityOf(const std::string& form)
{
    // Splits the form at its spaces and counts: "KEY [repeat]" gives 1 and 2, "[N]" gives 0 and 1,
    // and the empty form 0 and 0.
    std::istringstream in(form);
    std::size_t least = 0;
    std::size_t most = 0;
    for (std::string word; in >> word;) {
        const bool optional = word.front() == '[';
        const bool many = word.size() > 3 && word.compare(word.size() - 3, 3, "...") == 0;
        least += optional ? 0 : 1;
        // SIZE_MAX stands for no upper limit and stays once reached, as adding 1 would wrap it to
        // 0: "R..." gives 1 and SIZE_MAX.
        most = many || most == SIZE_MAX ? SIZE_MAX : most + 1;
    }
    return {least, most};
}

// The readers of the verbs' words, each named in the rows of the table below.

Command nothingMore(const ScriptLine&)
{
    return {};
}

Command seedLine(const ScriptLine& line)
{
    Command command;
    command.seed = scriptWords::wholeNumber(line.words[1], UINT64_MAX);
    return command;
}

Command dayLine(const ScriptLine& line)
{
    const std::optional<platform::CalendarDay> day = platform::CalendarDay::read(line.words[1]);
    if (!day)
        throw scriptWords::LineError(scriptWords::quoted(line.words[1]) +
                                     " is not a day written YYYY-MM-DD");
    Command command;
    command.day = *day;
    return command;
}

Command drawsLine(const ScriptLine& line)
{
    Command command;
    for (std::size_t i = 1; i < line.words.size(); ++i)
        command.draws.push_back(scriptWords::draw(line.words[i]));
    return command;
}

// KEY, and after keydown's perhaps "repeat".
Command keyLine(const ScriptLine& line)
{
    Command command;
    // A third word gets here only from keydown, since the forms of key and keyup take one word.
    if (line.words.size() == 3) {
        if (line.words[2] != "repeat")
            throw scriptWords::LineError("expected \"repeat\", not " +
                                         scriptWords::quoted(line.words[2]));
        command.repeat = true;
    }
    command.keyCode = scriptWords::keyCode(line.words[1]);
    return command;
}

Command clickLine(const ScriptLine& line)
{
    const std::vector<std::string>& words = line.words;
    Command command;
    // The word count alone picks the form, so `click 5` looks for a control named 5.
    if (words.size() == 2) {
        if (!line.clickable.count(words[1]))
            throw scriptWords::LineError(scriptWords::quoted(words[1]) +
                                         " is not a control that can be clicked");
        command.name = words[1];
        return command;
    }
    // Pixels count from 0: a width of 400 takes X from 0 to 399.
    const auto within = [&words](std::size_t i, int pixels) {
        return static_cast<int>(
            scriptWords::wholeNumber(words[i], static_cast<unsigned>(pixels - 1)));
    };
    command.x = within(1, line.width);
    command.y = within(2, line.height);
    return command;
}

Command ticksLine(const ScriptLine& line)
{
    Command command;
    // A bare `tick` keeps the count that Command starts with; seek's form demands its N.
    if (line.words.size() == 2)
        command.count = static_cast<long>(scriptWords::wholeNumber(line.words[1], MostTicks));
    return command;
}

Command secondsLine(const ScriptLine& line)
{
    Command command;
    command.seconds = scriptWords::realNumber(line.words[1]);
    // Written as a negation so that a NaN would be refused too; 0 is refused and 3600 accepted.
    if (!(command.seconds > 0 && command.seconds <= LongestRun))
        throw scriptWords::LineError(scriptWords::quoted(line.words[1]) +
                                     " is not a number of seconds above 0 and up to " +
                                     std::to_string(static_cast<int>(LongestRun)));
    return command;
}

// shot takes the FILE to write, pictures the DIR, play and race the CODE (or link).
Command wordLine(const ScriptLine& line)
{
    Command command;
    command.name = line.words[1];
    return command;
}

} // namespace

// A verb without words still lists one empty form: with no form at all the least would stay at
// SIZE_MAX, above a most of 0. Click's forms of 1 and 2 words give 1 here.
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
    using Player = ScriptPlayer;
    // Built once, on the first call, and const from then on, so pointers into it stay good. The
    // steps are pointers to members, and a virtual one such as click reaches the backend's
    // override.
    static const std::vector<ScriptVerb> verbs = {
        {"seed", {"N"}, seedLine, {&Player::fixSeed}},
        {"today", {"DAY"}, dayLine, {&Player::followDay}},
        {"random", {"R..."}, drawsLine, {&Player::queueDraws}},
        {"keydown", {"KEY [repeat]"}, keyLine, {&Player::pressKey}},
        {"keyup", {"KEY"}, keyLine, {&Player::releaseKey}},
        {"key", {"KEY"}, keyLine, {&Player::pressKey, &Player::releaseKey}},
        {"click", {"NAME", "X Y"}, clickLine, {&Player::click}},
        {"tick", {"[N]"}, ticksLine, {&Player::ticks}},
        {"run", {"SECONDS"}, secondsLine, {&Player::run}, true},
        {"dismiss", {""}, nothingMore, {&Player::dismiss}},
        {"state", {""}, nothingMore, {&Player::writeState}},
        {"controls", {""}, nothingMore, {&Player::writeControls}},
        {"shot", {"FILE"}, wordLine, {&Player::shot}, true},
        {"pictures", {"DIR"}, wordLine, {&Player::pictures}, true},
        {"lastrun", {""}, nothingMore, {&Player::lastRun}},
        {"play", {"CODE"}, wordLine, {&Player::playRun}},
        {"watch", {"CODE"}, wordLine, {&Player::watchRun}},
        {"takeover", {""}, nothingMore, {&Player::takeOver}},
        {"seek", {"N"}, ticksLine, {&Player::seekRun}},
        {"race", {"CODE"}, wordLine, {&Player::raceRun}},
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
