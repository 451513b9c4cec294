#include "platform/runs/RunGhost.h"

#include "platform/forms/Form.h"

namespace platform {

RunGhost::RunGhost(std::unique_ptr<RunGame> game, const RunRecord& run, const Control* under)
    : game_(std::move(game)), input_(game_->form()), playback_(*game_, input_), run_(run)
{
    car_.under = under;
    // The ghost's crash is heard before its game's reset takes the car back
    // to the start: the car is kept where it crashed.
    playback_.onEnded = [this](const RunReason& mismatch) {
        follow();
        crashed_ = true;
        car_.crashed = true;
        mismatch_ = mismatch;
    };
    // Its resets draw from the run's seed, never from the clock.
    game_->form().random().fixSeed(run.seed);
    game_->form().load();
}

RunReason RunGhost::start()
{
    RunReason refused = playback_.play(run_);
    if (refused.empty())
        follow();
    return refused;
}

void RunGhost::tick()
{
    if (crashed_ || !playback_.playing())
        return;
    ++ticks_;
    game_->form().timer(game_->clock());
    if (!crashed_)
        follow();
}

void RunGhost::follow()
{
    car_.ticks = ticks_;
    car_.sprites.clear();
    for (const Image* image : game_->car())
        if (image->Visible() && !image->Picture().isNull())
            car_.sprites.push_back({image->Picture(), image->pixelPlace()});
}

} // namespace platform
