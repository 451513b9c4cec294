#pragma once

#include "platform/runs/RunPlayback.h"
#include "platform/runs/RunRace.h"
#include "platform/runs/RunRecorder.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class RunGame;
class WindowInput;

// The one owner of a window's runs, which the desktop's window, the page and
// the replay each make once and ask: it records every game played in the
// window and gives the last that ended as a player keeps and sends it, a
// code or a link to the page that plays it; and it plays a run sent to the
// player in that window, through the window's one way in for input.
class RunSession {
public:
    // The key that takes the wheel of a run playing back, in every window.
    static constexpr int WheelKey = 'T';

    RunSession(RunGame& game, WindowInput& input);
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    const RunRecorder& recorder() const { return recorder_; }

    // Where the page is published: the last run's link then opens it there.
    void setPageUrl(std::string pageUrl) { pageUrl_ = std::move(pageUrl); }
    // The last game that ended, as its code, or as a link to it on the page
    // (its code alone where no page is known); nothing when no game has ended
    // yet or the last one has no record, and then lastRunMissing says why.
    std::optional<std::string> lastRunCode() const;
    std::optional<std::string> lastRunLink() const;
    std::string lastRunMissing() const;

    // Plays the run of a code, or of a link that holds one, from its START:
    // empty, or why this window cannot play it. Given
    // way, whatever the window was doing is abandoned for a run it can play.
    using GiveWay = RunPlayback::GiveWay;
    RunReason play(std::string_view link, GiveWay giveWay = GiveWay::No);
    bool playing() const { return playback_.playing(); }
    // The run last started.
    const RunRecord& played() const { return playback_.record(); }
    // Abandons a run that is playing, back to the title screen: whether one was.
    bool stopPlaying();
    // The tick the run playing shows.
    std::uint32_t playedTick() const { return playback_.tick(); }
    // The player takes the wheel of the run playing at the tick shown, and
    // plays the same game on to its own end; it is recorded as one game, the
    // run's inputs up to that tick and the player's after it. Empty, or why not.
    RunReason takeOver() { return playback_.takeOver(); }
    std::optional<std::uint32_t> takenOverAt() const { return playback_.takenOverAt(); }
    // The run playing, played again from its START to a tick of it at once:
    // empty, or why not (a tick before 0 or past its end is refused).
    RunReason seek(std::int64_t tick) { return playback_.seek(tick); }
    // Plays the run of a code or a link to its end where no one sees it:
    // empty when it ends with the ticks and score its code says, or else
    // why it cannot be played here. Nothing here changes.
    RunReason check(std::string_view link) const;
    // Told once a run that play() started is over: empty when the game ended
    // where its code says, or else what differed. A run stopped, or given
    // way to another, is over with no word.
    std::function<void(const RunReason& mismatch)> onPlayed;

    // Races the run of a code, or of a link that holds one: the window's
    // next game, started by START as ever, has the run's course, and the
    // run's ghost plays beside it in the game's unseen game. Empty, or
    // why this window cannot race it, and then the next game is an
    // ordinary one.
    RunReason race(std::string_view link);
    // A race waits for START, or is under way.
    bool raceArmed() const { return race_.armed(); }
    bool racing() const { return race_.racing(); }
    // The last game that ended, as a link to race it on the page ("#race="
    // and its code where no page is known); as lastRunCode otherwise.
    std::optional<std::string> lastRaceLink() const;
    // What a player sends back of the last game that ended: a link to race
    // it when that game was a race, else a link to watch it.
    std::optional<std::string> lastLinkToSend() const;
    // Told when the ghost comes, moves, crashes, or goes with its game.
    std::function<void(const GhostCar& car)> onGhost;
    // Told once a raced game is over, with lastRaceLink then the player's
    // game: who lasted longer, and by how many ticks.
    std::function<void(const RaceResult& result)> onRaced;

private:
    std::optional<std::string> linkTo(std::string_view mark) const;

    RunGame& game_;
    // Hears a START before the recorder does, which then records the run's
    // seed and carried values for a raced game.
    RunRace race_;
    std::optional<RunRecord> lastRaced_;
    RunRecorder recorder_;
    RunPlayback playback_;
    std::string pageUrl_;
};

} // namespace platform
