/*
 * Joins a window's recorder, race and playback, so that a run played and a run raced do not both
 * lay claim to the same START. Codes and links are made afresh from the recorder's last record
 * whenever they are asked for. The one record kept here is that of the last raced game, which
 * later tells whether the last game was a race. News from the race and the playback goes on
 * through the session's own callbacks.
 */
#include "platform/runs/RunSession.h"

#include "platform/runs/RunCode.h"
#include "platform/runs/RunGame.h"

namespace platform {

RunSession::RunSession(RunGame& game, WindowInput& input)
    : game_(game), race_(game), recorder_(game), playback_(game, input)
{
    // The lambdas look at the session's callbacks only when called, so these can be set or changed
    // after construction. They hold this session's address, which must therefore stay the same.
    race_.onGhost = [this](const GhostCar& car) {
        if (onGhost)
            onGhost(car);
    };
    race_.onRaced = [this](const RaceResult& result) {
        // Kept before onRaced is called, so that a listener asking for lastLinkToSend() there
        // already gets the race's link.
        lastRaced_ = recorder_.lastRun();
        if (onRaced)
            onRaced(result);
    };
    playback_.onEnded = [this](const RunReason& mismatch) {
        if (onPlayed)
            onPlayed(mismatch);
    };
}

std::optional<std::string> RunSession::lastRunCode() const
{
    if (!recorder_.lastRun())
        return std::nullopt;
    // A game can hold more inputs than the longest code writes: it has no
    // code, rather than an empty one that a link would carry as a run.
    std::string code = encodeRun(*recorder_.lastRun());
    if (code.empty())
        return std::nullopt;
    return code;
}

std::optional<std::string> RunSession::lastRunLink() const
{
    return linkTo(runcode::LinkMark);
}

std::optional<std::string> RunSession::lastRaceLink() const
{
    // With no page, the mark alone says that the code is to be raced.
    std::optional<std::string> link = linkTo(runcode::RaceMark);
    // linkTo() leaves the mark out when there is no page, so it is added here; with a page it is
    // in the link already.
    if (link && pageUrl_.empty())
        link = std::string(runcode::RaceMark) + *link;
    return link;
}

std::optional<std::string> RunSession::lastLinkToSend() const
{
    // Whole records are compared, so an ordinary game played after a race, with other inputs or
    // another seed, gets a link to watch.
    const bool raced = lastRaced_ && recorder_.lastRun() && *lastRaced_ == *recorder_.lastRun();
    return raced ? lastRaceLink() : lastRunLink();
}

std::optional<std::string> RunSession::linkTo(std::string_view mark) const
{
    std::optional<std::string> code = lastRunCode();
    if (code && !pageUrl_.empty())
        code = pageUrl_ + std::string(mark) + *code;
    return code;
}

std::string RunSession::lastRunMissing() const
{
    if (recorder_.lastRun())
        return lastRunCode()
                   ? std::string()
                   : "the last game has no run code: its inputs make a code longer than " +
                         std::to_string(runcode::MaxLength) + " characters";
    if (recorder_.lastRunRefused().empty())
        return "no game has ended yet";
    return "the last game has no run code: " + recorder_.lastRunRefused();
}

RunReason RunSession::play(std::string_view link, GiveWay giveWay)
{
    // An armed race must not take the START of the run about to play for its own.
    race_.hold(true);
    RunReason refused = playback_.playLink(link, giveWay);
    race_.hold(false);
    // A refused run leaves an armed race waiting for its START; one that was accepted ends the
    // wait.
    if (refused.empty())
        race_.disarm();
    return refused;
}

RunReason RunSession::race(std::string_view link)
{
    // Asked before the link is decoded, so a run playing is the reason given even when the link is
    // damaged too.
    if (playback_.playing())
        return RunReason(RunReason::Key::RunPlaying);
    const DecodedRun run = decodeRunLink(link);
    if (!run)
        return run.error;
    return race_.arm(run.record);
}

RunReason RunSession::check(std::string_view link) const
{
    const DecodedRun run = decodeRunLink(link);
    if (!run)
        return run.error;
    // The unseen game belongs to this call and goes when it returns.
    const std::unique_ptr<RunGame> unseen = game_.unseen();
    if (!unseen)
        return {};
    return RunPlayback::playUnseen(*unseen, run.record);
}

bool RunSession::stopPlaying()
{
    if (!playback_.playing())
        return false;
    game_.abandon();
    return true;
}

} // namespace platform
