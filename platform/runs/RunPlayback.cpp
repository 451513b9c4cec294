/*
 * Replays a recorded run by clicking START on a seeded game and then counting the form's timer
 * events, handing over each input when its tick count comes up. Checks that need only the record
 * come first, then those on the window's state, and only then is the game touched. While playing_
 * is set the window refuses the player's input; each way out of a run clears both together. A run
 * ends through end(), which reports the outcome, or silently through takeOver() or a form load.
 */
#include "platform/runs/RunPlayback.h"

#include "platform/forms/Form.h"
#include "platform/forms/WindowRules.h"
#include "platform/input/WindowInput.h"
#include "platform/runs/RunCode.h"
#include "platform/runs/RunGame.h"

#include <string>

namespace platform {

RunPlayback::RunPlayback(RunGame& game, WindowInput& input)
    : game_(game), form_(game.form()), input_(input)
{
    form_.addObserver(this, Rank::Playback, Hears::Events);
}

RunPlayback::~RunPlayback()
{
    if (playing_)
        input_.refuse(false);
    form_.removeObserver(this);
}

// Reads the record and the game but changes neither, so playLink can refuse a bad run before it
// abandons what is under way.
RunReason RunPlayback::foreign(const RunRecord& record) const
{
    if (RunReason other = runRulesError(record, game_.rules()); !other.empty())
        return other;
    std::uint32_t tick = 0;
    const auto& controls = form_.controls();
    for (const RunInput& input : record.inputs) {
        // deliver() waits for an exact tick, so one input out of order would block all those after
        // it. In a run of 100 ticks the inputs lie at 0 to 99, as the run is over once tick 100
        // has run.
        if (input.tick < tick || input.tick >= record.ticks)
            return RunReason(RunReason::Key::InputsOutOfOrder);
        tick = input.tick;
        // deliver() indexes and casts the control with no check of its own and relies on this one.
        if (input.kind == RunInput::Kind::Click &&
            (input.code < 0 || std::size_t(input.code) >= controls.size() ||
             controls[std::size_t(input.code)]->kind() != Control::Kind::CommandButton))
            return RunReason(RunReason::Key::ClicksNoButton);
    }
    return {};
}

RunReason RunPlayback::notNow() const
{
    Form& form = form_;
    if (playing_ || form.busy() || !WindowRules(form).inSight(game_.start()))
        return RunReason(RunReason::Key::NotOnTitle);
    if (form.random().queuedLeft() != 0)
        return RunReason(RunReason::Key::DrawsQueued);
    return {};
}

RunReason RunPlayback::playLink(std::string_view link, GiveWay giveWay)
{
    const DecodedRun run = decodeRunLink(link);
    if (!run)
        return run.error;
    if (RunReason why = foreign(run.record); !why.empty())
        return why;
    if (giveWay == GiveWay::Yes)
        game_.abandon();
    return start(run.record);
}

RunReason RunPlayback::play(const RunRecord& record)
{
    if (RunReason why = foreign(record); !why.empty())
        return why;
    return start(record);
}

RunReason RunPlayback::start(const RunRecord& record)
{
    if (RunReason why = notNow(); !why.empty())
        return why;
    // Kept to put back what the game carried if START's click does nothing.
    const std::vector<std::int32_t> before = game_.carried();
    if (!game_.carry(record.carried))
        return RunReason(RunReason::Key::CarriesNoGame);
    Form& form = form_;
    form.random().reseed(record.seed);
    if (!form.click(game_.start())) {
        game_.carry(before);
        return RunReason(RunReason::Key::StartDidNotStart);
    }
    // Set only after the click, so that a form load or box during START finds playing_ false and
    // does not end this run.
    record_ = record;
    takenOver_.reset();
    next_ = 0;
    ticks_ = 0;
    playing_ = true;
    input_.refuse(true);
    // Inputs recorded at tick 0 come before the first timer event.
    deliver();
    return {};
}

void RunPlayback::deliver()
{
    Form& form = form_;
    // An input can end the run by opening a box, so playing_ is tested again before each one.
    while (playing_ && next_ < record_.inputs.size() && record_.inputs[next_].tick == ticks_) {
        const RunInput& input = record_.inputs[next_++];
        switch (input.kind) {
        case RunInput::Kind::KeyDown:
            form.keyDown(input.code, input.shift, input.repeat);
            break;
        case RunInput::Kind::KeyUp:
            form.keyUp(input.code, input.shift);
            break;
        case RunInput::Kind::Click:
            form.click(static_cast<CommandButton&>(*form.controls()[std::size_t(input.code)]));
            break;
        }
    }
}

RunReason RunPlayback::takeOver()
{
    if (!playing_)
        return RunReason(RunReason::Key::NoRunPlaying);
    if (form_.busy())
        return RunReason(RunReason::Key::MidTick);
    playing_ = false;
    takenOver_ = ticks_;
    input_.refuse(false);
    return {};
}

RunReason RunPlayback::seek(std::int64_t tick)
{
    if (!playing_)
        return RunReason(RunReason::Key::NoRunPlaying);
    if (tick < 0 || tick >= std::int64_t(record_.ticks))
        return RunReason(RunReason::Key::TickOutside,
                         {std::to_string(tick), std::to_string(record_.ticks - 1)});
    if (form_.busy())
        return RunReason(RunReason::Key::MidTick);
    // The run's own START again: whatever the game under way became, the
    // tick is reached the one way a run reaches it.
    const RunRecord record = record_;
    // start() refuses while playing_ is set; the game's reset clears it through loadRan().
    game_.abandon();
    if (RunReason why = start(record); !why.empty())
        return why;
    // ticks_ rises in timerRan(), called as the form runs the timer. For tick 0 the loop does
    // nothing, as start() has already delivered that tick's inputs.
    while (playing_ && ticks_ < tick && tickOnce()) {
    }
    return {};
}

bool RunPlayback::tickOnce()
{
    for (Control* control : form_.controls())
        if (control->kind() == Control::Kind::Timer) {
            auto& timer = static_cast<Timer&>(*control);
            // The first timer with an interval, in the form's control order, is the only one run.
            if (timer.Interval() != 0)
                return form_.timer(timer);
        }
    return false;
}

RunReason RunPlayback::playUnseen(RunGame& game, const RunRecord& record)
{
    WindowInput input(game.form());
    RunPlayback playback(game, input);
    std::optional<RunReason> ended;
    playback.onEnded = [&ended](const RunReason& mismatch) { ended = mismatch; };
    if (RunReason why = playback.play(record); !why.empty())
        return why;
    // This cannot outlast the record: timerRan() ends the run at record.ticks if no box has done
    // so before.
    while (!ended && playback.tickOnce()) {
    }
    return ended.value_or(RunReason(RunReason::Key::StoppedBeforeEnd));
}

void RunPlayback::timerRan(Control&)
{
    if (!playing_)
        return;
    ++ticks_;
    // A game that ends on time opens its box inside its last tick, so the run is already over by
    // now. Getting here still playing means that the game went on past its recorded end.
    if (ticks_ >= record_.ticks) {
        end(runEndError(record_, ticks_, game_.score(), false));
        return;
    }
    deliver();
}

void RunPlayback::messageBoxOpening()
{
    if (!playing_)
        return;
    // A box opened inside a tick comes before timerRan() has counted it: with 99 ticks counted and
    // the 100th running, the game ended at 100.
    const std::uint32_t ticks = ticks_ + (form_.ticking() ? 1 : 0);
    end(runEndError(record_, ticks, game_.score()));
}

void RunPlayback::loadRan()
{
    if (!playing_)
        return;
    playing_ = false;
    input_.refuse(false);
}

void RunPlayback::end(const RunReason& mismatch)
{
    // Cleared before the call, so that onEnded finds the playback idle and the window's input
    // free.
    playing_ = false;
    input_.refuse(false);
    if (onEnded)
        onEnded(mismatch);
}

RunReason runRulesError(const RunRecord& run, std::uint32_t gameRules)
{
    if (run.rules == gameRules)
        return {};
    return RunReason(RunReason::Key::OtherRules,
                     {std::to_string(run.rules), std::to_string(gameRules)});
}

RunReason runEndError(const RunRecord& run, std::uint32_t ticks, std::int32_t score, bool ended)
{
    // A game that has not ended never matches, even with equal ticks and score. The reason lists
    // what happened first, then what was recorded.
    if (ended && ticks == run.ticks && score == run.score)
        return {};
    return RunReason(ended ? RunReason::Key::EndedOtherwise : RunReason::Key::WentOnOtherwise,
                     {std::to_string(ticks), std::to_string(score), std::to_string(run.ticks),
                      std::to_string(run.score)});
}

} // namespace platform
