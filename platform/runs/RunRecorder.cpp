#include "platform/runs/RunRecorder.h"

#include "platform/forms/Form.h"
#include "platform/runs/RunGame.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {

namespace {

// Room for a game's inputs from its START, so that the ticks of an ordinary
// game allocate nothing.
constexpr std::size_t InputsAtStart = 512;

} // namespace

RunRecorder::RunRecorder(RunGame& game) : game_(game), form_(game.form())
{
    form_.addObserver(this, Rank::Tool, Hears::Events);
}

RunRecorder::~RunRecorder()
{
    form_.removeObserver(this);
}

void RunRecorder::clickRan(CommandButton& button)
{
    if (recording_) {
        const auto& controls = form_.controls();
        const auto at = std::find(controls.begin(), controls.end(), &button);
        keep(RunInput::Kind::Click, static_cast<std::int16_t>(std::distance(controls.begin(), at)),
             0, false);
        return;
    }
    if (&button != &game_.start())
        return;
    RandomSource& random = form_.random();
    recording_ = true;
    run_.rules = game_.rules();
    run_.seed = random.seed();
    run_.carried = game_.carried();
    run_.inputs.clear();
    if (run_.inputs.capacity() < InputsAtStart)
        run_.inputs.reserve(InputsAtStart);
    run_.ticks = 0;
    run_.score = 0;
    queuedAtStart_ = random.queuedTaken();
    refusal_.clear();
    if (random.drawsSinceSeed() != 0)
        refusal_ = "the game drew from the random source between its reset and its START";
}

void RunRecorder::keyDownRan(std::int16_t keyCode, std::int16_t shift, bool repeat)
{
    keep(RunInput::Kind::KeyDown, keyCode, shift, repeat);
}

void RunRecorder::keyUpRan(std::int16_t keyCode, std::int16_t shift)
{
    keep(RunInput::Kind::KeyUp, keyCode, shift, false);
}

void RunRecorder::keep(RunInput::Kind kind, std::int16_t code, std::int16_t shift, bool repeat)
{
    if (recording_)
        run_.inputs.push_back({run_.ticks, kind, code, shift, repeat});
}

void RunRecorder::timerRan(Control&)
{
    if (recording_)
        ++run_.ticks;
}

void RunRecorder::messageBoxOpening()
{
    if (!recording_)
        return;
    recording_ = false;
    // The box opens from inside the game's last tick, which has not ended yet.
    if (form_.ticking())
        ++run_.ticks;
    run_.score = game_.score();
    if (refusal_.empty() && form_.random().queuedTaken() != queuedAtStart_)
        refusal_ = "the game took a queued random draw, which its seed does not give";
    lastRefusal_ = refusal_;
    if (!refusal_.empty()) {
        lastRun_.reset();
        return;
    }
    // The record before this one leaves its room for the next game's inputs:
    // a game's end frees nothing and its start allocates nothing for them.
    if (lastRun_)
        std::swap(*lastRun_, run_);
    else
        lastRun_ = std::move(run_);
}

// A game abandoned by the window's reset has no end, and leaves no record:
// the last game that ended stays the last run.
void RunRecorder::loadRan()
{
    recording_ = false;
}

} // namespace platform
