#include "platform/runs/RunRace.h"

#include "platform/forms/Form.h"
#include "platform/forms/RandomSource.h"

namespace platform {

RunRace::RunRace(RunGame& player) : player_(player), form_(player.form())
{
    form_.addObserver(this, Rank::Race, Hears::Events);
}

RunRace::~RunRace()
{
    form_.removeObserver(this);
}

RunReason RunRace::arm(const RunRecord& run)
{
    if (racing())
        return RunReason(RunReason::Key::RaceUnderWay);
    std::unique_ptr<RunGame> ghostGame = player_.unseen();
    if (!ghostGame)
        return RunReason(RunReason::Key::CannotRace);
    // The ghost's game starts at once: a run that it cannot play is refused
    // now, not at START. It waits at its tick 0 for the player's.
    auto ghost = std::make_unique<RunGhost>(std::move(ghostGame), run, player_.car().front());
    if (RunReason refused = ghost->start(); !refused.empty())
        return refused;
    run_ = run;
    ghost_ = std::move(ghost);
    armed_ = true;
    return {};
}

void RunRace::disarm()
{
    if (armed_)
        ghost_.reset();
    armed_ = false;
}

// START has run, and nothing has drawn since the window's reset: the game
// starts from the run's seed and carried values, before any tool hears of
// its START, and the ghost shows beside it.
void RunRace::clickRan(CommandButton& button)
{
    if (!armed_ || held_ || &button != &player_.start())
        return;
    RandomSource& random = form_.random();
    if (random.queuedLeft() != 0 || random.drawsSinceSeed() != 0 || !player_.carry(run_.carried)) {
        disarm();
        return;
    }
    armed_ = false;
    random.reseed(run_.seed);
    ticks_ = 0;
    ended_ = false;
    showGhost();
}

void RunRace::timerRan(Control&)
{
    if (!racing())
        return;
    if (ended_) {
        // The tick that opened the box is over: the recorder has the game.
        const RaceResult result{ticks_, run_.ticks, ghost_->mismatch()};
        endRace();
        if (onRaced)
            onRaced(result);
        return;
    }
    ++ticks_;
    ghost_->tick();
    showGhost();
}

// The game's last tick, which ends inside the box: the ghost's too.
void RunRace::messageBoxOpening()
{
    if (!racing() || !form_.ticking())
        return;
    ++ticks_;
    ghost_->tick();
    showGhost();
    ended_ = true;
}

// A game abandoned by the window's reset has no result; its ghost goes.
void RunRace::loadRan()
{
    if (racing())
        endRace();
}

void RunRace::endRace()
{
    ghost_.reset();
    if (onGhost)
        onGhost({});
}

void RunRace::showGhost()
{
    if (onGhost)
        onGhost(ghost_->car());
}

std::string raceResultLine(const RaceResult& result)
{
    const auto ticks = [](std::uint32_t n) {
        return std::to_string(n) + (n == 1 ? " tick" : " ticks");
    };
    std::string line;
    if (result.player > result.ghost)
        line = "you lasted longer than the run, by " + ticks(result.player - result.ghost);
    else if (result.player < result.ghost)
        line = "the run lasted longer than you, by " + ticks(result.ghost - result.player);
    else
        line = "you and the run lasted just as long";
    line += ": you " + ticks(result.player) + ", the run " + ticks(result.ghost);
    if (!result.mismatch.empty())
        line += "; but " + result.mismatch.text();
    return line;
}

} // namespace platform
