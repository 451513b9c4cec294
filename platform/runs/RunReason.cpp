/*
 * Puts a reason into words by using its key's number as an index into two constant tables, one of
 * names and one of English sentences with numbered places. The name is handed out as it stands,
 * while text() copies the sentence and sets the reason's values in at their places as it goes.
 * Both tables must keep the order of RunReason::Key, since nothing but position ties an entry to
 * its key.
 */
#include "platform/runs/RunReason.h"

#include <iterator>

namespace platform {

namespace {

// Count stands last in the enumeration, so its number is how many keys come before it, None among
// them.
constexpr std::size_t KeyCount = std::size_t(RunReason::Key::Count);

// By key, in the enumeration's order. The names are the page's (web/page/words.js
// has a sentence for each in every language it speaks); the English is the
// desktop's and the tools', a value's place marked {0}, {1}, ...
constexpr std::string_view Names[] = {
    "",
    "codeEmpty",
    "codeTooLong",
    "codeLetter",
    "codeByte",
    "codeCutShort",
    "codeVersion",
    "codeAddedTo",
    "codeCountsCarried",
    "codeCountsInputs",
    "damagedCheck",
    "damagedWritten",
    "damagedKind",
    "damagedNeverPressed",
    "damagedBefore",
    "damagedAfterEnd",
    "damagedRange",
    "damagedPastEnd",
    "damagedLong",
    "otherRules",
    "inputsOutOfOrder",
    "clicksNoButton",
    "notOnTitle",
    "drawsQueued",
    "carriesNoGame",
    "startDidNotStart",
    "noRunPlaying",
    "midTick",
    "tickOutside",
    "notATick",
    "stoppedBeforeEnd",
    "endedOtherwise",
    "wentOnOtherwise",
    "runPlaying",
    "raceUnderWay",
    "cannotRace",
};

// The values are taken by position: whoever builds an EndedOtherwise has to give four, the ticks
// and score reached and then the ticks and score recorded. The two longest sentences are each two
// literals that the compiler joins into one entry.
constexpr std::string_view English[] = {
    "",
    "the run code is empty",
    "the run code is too long: {0} characters, where one has at most {1}",
    "the run code has '{0}' at character {1}, and holds only A-Z a-z 0-9 - _",
    "the run code has byte 0x{0} at character {1}, and holds only A-Z a-z 0-9 - _",
    "the run code is cut short",
    "the run code is of version {0}, and this game reads version {1}",
    "the run code is longer than it was written: characters were added to it",
    "the run code counts {0} numbers carried over, more than its {1} characters can hold",
    "the run code counts {0} inputs, more than its {1} characters can hold",
    "the run code is damaged: its check value does not match",
    "the run code is damaged: it is not written as this game writes its codes",
    "the run code is damaged: it holds an input of no kind",
    "the run code is damaged: it releases or repeats a key never pressed",
    "the run code is damaged: an input comes before the one ahead of it",
    "the run code is damaged: an input comes after the game's end",
    "the run code is damaged: a number in it is out of range",
    "the run code is damaged: its content runs past its end",
    "the run code is damaged: a number in it is longer than 64 bits",
    "the run was made by race rules {0}, and this game plays rules {1}: it cannot be played here",
    "the run's inputs are not in the order of its ticks",
    "the run clicks a control that is no button",
    "the window is not on its title screen",
    "random draws are queued, and would come before the seed's",
    "the run carries over values that no game of these rules could",
    "START did not start the game",
    "no run is playing",
    "the game is in the middle of a tick",
    "tick {0} is not in the run, whose ticks go from 0 to {1}",
    "tick {0} is not a tick of the run",
    "the run stopped before its end",
    "the run played out otherwise than it was recorded: it ended after {0} ticks with score {1}, "
    "where its code says {2} ticks and score {3}",
    "the run played out otherwise than it was recorded: it went on past tick {0} with score {1}, "
    "where its code says {2} ticks and score {3}",
    "a run is playing in this window",
    "a race is under way in this window",
    "this window cannot race a run",
};
// The arrays take their lengths from their entries, so a key added without its name or its
// sentence stops the build here. Two entries swapped would still compile, and give each key the
// other's words.
static_assert(std::size(Names) == KeyCount && std::size(English) == KeyCount);

} // namespace

// The view points at a literal, so it stays valid after the reason itself is gone.
std::string_view RunReason::name() const
{
    return Names[std::size_t(key_)];
}

std::string RunReason::text() const
{
    const std::string_view sentence = English[std::size_t(key_)];
    std::string line;
    for (std::size_t i = 0; i < sentence.size(); ++i) {
        // In "tick {0} is not a tick of the run" the brace is at 5 and its partner at 7, so value
        // is 0. Anywhere else value is values_.size(), which means that no place starts here. The
        // bound on i + 2 keeps the look ahead inside the sentence.
        const std::size_t value =
            i + 2 < sentence.size() && sentence[i] == '{' && sentence[i + 2] == '}'
                ? std::size_t(sentence[i + 1] - '0')
                : values_.size();
        // A place with no value given for it fails this test and stays in the line as written,
        // braces and all.
        if (value < values_.size()) {
            line += values_[value];
            // Passes the digit and the closing brace once the loop adds its own one. The value put
            // in is not scanned again, so a value that holds braces comes out unchanged.
            i += 2;
        } else {
            line += sentence[i];
        }
    }
    return line;
}

} // namespace platform
