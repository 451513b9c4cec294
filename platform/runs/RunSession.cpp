#include "platform/runs/RunSession.h"

#include "platform/runs/RunCode.h"
#include "platform/runs/RunGame.h"

namespace platform {

RunSession::RunSession(RunGame& game, WindowInput& input)
    : game_(game), recorder_(game), playback_(game, input)
{
    playback_.onEnded = [this](const std::string& mismatch) {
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
    std::optional<std::string> code = lastRunCode();
    if (code && !pageUrl_.empty())
        code = pageUrl_ + std::string(runcode::LinkMark) + *code;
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

std::string RunSession::play(std::string_view link, GiveWay giveWay)
{
    return playback_.playLink(link, giveWay);
}

std::string RunSession::check(std::string_view link) const
{
    const DecodedRun run = decodeRunLink(link);
    if (!run)
        return run.error;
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
