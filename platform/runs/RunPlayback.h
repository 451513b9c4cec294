#pragma once

#include "platform/forms/FormObserver.h"
#include "platform/runs/RunReason.h"
#include "platform/runs/RunRecord.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Form;
class RunGame;
class WindowInput;

// Plays a recorded run in a window on its title screen: the record's seed
// and carried values set, START clicked, and each recorded input handed to
// the game through the form's entry once its tick has run, while the
// window's input refuses the player's own. The backend paces the ticks as
// ever; the playback only rides on them. When the game's box opens the
// playback is over, and tells whether the game ended where the record says.
class RunPlayback : private FormObserver {
public:
    RunPlayback(RunGame& game, WindowInput& input);
    ~RunPlayback() override;
    RunPlayback(const RunPlayback&) = delete;
    RunPlayback& operator=(const RunPlayback&) = delete;

    // Starts the run: empty, or why this window cannot play it (another
    // game's rules, a game under way, values no game carries...), and then
    // nothing has changed.
    RunReason play(const RunRecord& record);
    // The same for a run's code or a link to it, as a player sends them:
    // empty, or why it cannot be played. Given way,
    // whatever the window was doing (a race, the panel, another run) is
    // abandoned for it, once the run is known to be one this game plays.
    enum class GiveWay : bool { No, Yes };
    RunReason playLink(std::string_view link, GiveWay giveWay = GiveWay::No);
    bool playing() const { return playing_; }
    // The run last started.
    const RunRecord& record() const { return record_; }
    // The ticks of the run played so far: the tick the window shows.
    std::uint32_t tick() const { return ticks_; }

    // Hands the wheel to the player at the tick shown: the same game goes
    // on, steered from here by the player's own keys, clicks and pads, and
    // the run is over with no word. Empty, or why the wheel is not free.
    RunReason takeOver();
    // The tick at which the player took the wheel of the run last started.
    std::optional<std::uint32_t> takenOverAt() const { return takenOver_; }
    // Plays the run again from its START, at once and with no pause, to
    // its tick `tick`: empty, or why the run cannot be there, as a tick
    // outside it. What shows the game draws it only once it is there.
    RunReason seek(std::int64_t tick);
    // Plays a run to its end in a game that no one sees, as the window
    // would play it: empty when it ends where its record says, or else why.
    static RunReason playUnseen(RunGame& game, const RunRecord& record);

    // Told once a run started by play() is over: empty when the game ended
    // at the recorded tick with the recorded score, or else what differed.
    // A difference means this game is not the one that made the record.
    // A run abandoned by the window's reset is over with no word.
    std::function<void(const RunReason& mismatch)> onEnded;

private:
    void timerRan(Control&) override;
    void messageBoxOpening() override;
    void loadRan() override;
    // Why the run cannot be played by this game, or now in this window.
    RunReason foreign(const RunRecord& record) const;
    RunReason notNow() const;
    // Plays a run this game plays, if the window is ready for it.
    RunReason start(const RunRecord& record);
    // Hands the game every input recorded after the ticks run so far.
    void deliver();
    // One tick of the game's running timer; false when none runs.
    bool tickOnce();
    void end(const RunReason& mismatch);

    RunGame& game_;
    // Kept apart from the game, which may be gone by the time this goes.
    Form& form_;
    WindowInput& input_;
    RunRecord record_;
    std::size_t next_ = 0;
    std::uint32_t ticks_ = 0;
    bool playing_ = false;
    std::optional<std::uint32_t> takenOver_;
};

// What a player is told when a decoded run cannot be watched here, or was
// watched and came out otherwise than it was recorded; empty when all is well.
// A game not ended went on past the ticks given, with that score.
RunReason runRulesError(const RunRecord& run, std::uint32_t gameRules);
RunReason runEndError(const RunRecord& run, std::uint32_t ticks, std::int32_t score,
                      bool ended = true);

} // namespace platform
