#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// What a player is told of a run sent to them: why it cannot be watched,
// raced or sought in, or how it played out otherwise than its code says. It
// is a key that names the sentence and the values that go in it, not the
// sentence, so that each front end tells it in its reader's words: the
// desktop and the tools in English (text()), the page in its reader's
// language, from its own table of words, which has a sentence for each
// key's name(). Empty when there is nothing to tell.
class RunReason {
public:
    enum class Key {
        None,
        // The code as text.
        CodeEmpty,
        CodeTooLong,
        CodeLetter,
        CodeByte,
        CodeCutShort,
        CodeVersion,
        CodeAddedTo,
        CodeCountsCarried,
        CodeCountsInputs,
        // The code's bits.
        DamagedCheck,
        DamagedWritten,
        DamagedKind,
        DamagedNeverPressed,
        DamagedBefore,
        DamagedAfterEnd,
        DamagedRange,
        DamagedPastEnd,
        DamagedLong,
        // The run in this game and this window.
        OtherRules,
        InputsOutOfOrder,
        ClicksNoButton,
        NotOnTitle,
        DrawsQueued,
        CarriesNoGame,
        StartDidNotStart,
        NoRunPlaying,
        MidTick,
        TickOutside,
        NotATick,
        StoppedBeforeEnd,
        EndedOtherwise,
        WentOnOtherwise,
        RunPlaying,
        RaceUnderWay,
        CannotRace,
        Count
    };

    RunReason() = default;
    explicit RunReason(Key key, std::vector<std::string> values = {})
        : key_(key), values_(std::move(values))
    {}

    bool empty() const { return key_ == Key::None; }
    Key key() const { return key_; }
    const std::vector<std::string>& values() const { return values_; }
    // The key as the page's table of words names it.
    std::string_view name() const;
    // The sentence in English, its values in their places.
    std::string text() const;

    bool operator==(const RunReason& other) const
    {
        return key_ == other.key_ && values_ == other.values_;
    }
    bool operator!=(const RunReason& other) const { return !(*this == other); }

private:
    Key key_ = Key::None;
    std::vector<std::string> values_;
};

} // namespace platform
