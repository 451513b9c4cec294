// What racing a run's ghost costs a traced tick. Plays the game with no
// screen, traced and painted, steering as a busy player does and starting
// again after every game over, with every game raced against one run (its
// ghost a second game, ticking beside the player's) or with none. Its
// instructions are callgrind's to count, with and without the ghost:
//   valgrind --tool=callgrind --callgrind-out-file=cg.out zanvik-ghost-cost 100000 ghost
//   callgrind_annotate --inclusive=yes cg.out | grep -E 'tracedTick|startAgain'
// then per tick: tracedTick's instructions over the ticks.
#include "game/Form1.h"
#include "game/RaceRun.h"
#include "platform/input/KeyCode.h"
#include "platform/input/WindowInput.h"
#include "platform/painter/Compositor.h"
#include "platform/runs/RunSession.h"
#include "replay/RaceTrace.h"
#include "replay/TraceWriter.h"
#include "tests/support/WatchedBox.h"

#include <cstdio>
#include <cstring>
#include <string>

const platform::TextFace& bakedFace();

namespace {

// A key every eighth tick: Left, let go, Right, let go.
void steer(Form1& form, long tick)
{
    namespace Key = platform::KeyCode;
    switch (tick % 64) {
    case 0:
        form.keyDown(Key::Left, 0);
        break;
    case 24:
    case 56:
        form.keyUp(Key::Left, 0);
        break;
    case 32:
        form.keyDown(Key::Right, 0);
        break;
    }
}

} // namespace

// One tick as a player meets it, traced and painted: the key of the moment,
// the tick (and the ghost's), the frame.
__attribute__((noinline)) bool tracedTick(Form1& form, platform::Compositor& painter,
                                          WatchedBox& box, long tick)
{
    steer(form, tick);
    form.timer(form.Timer1);
    painter.paint();
    return !box.shown.empty();
}

// The box dismissed, the race armed again, START clicked.
__attribute__((noinline)) void startAgain(Form1& form, platform::RunSession& runs, WatchedBox& box,
                                          const std::string& run)
{
    box.shown.clear();
    if (!run.empty())
        runs.race(run);
    form.click(form.Command1);
}

int main(int argc, char* argv[])
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "ghost") != 0)) {
        std::fputs("usage: zanvik-ghost-cost TICKS [ghost]\n", stderr);
        return 2;
    }
    const long ticks = std::atol(argv[1]);
    Form1 form;
    WatchedBox box;
    form.setMessageBox(&box);
    form.random().fixSeed(1);
    RaceRun race(form);
    platform::WindowInput input(form);
    platform::RunSession runs(race, input);
    long lines = 0;
    TraceWriter writer([&lines](const std::string&) { ++lines; });
    RaceTrace trace(form, writer);
    platform::Compositor painter(form, bakedFace());
    runs.onGhost = [&painter](const platform::GhostCar& car) { painter.showGhost(car); };
    form.load();
    // The run raced: a first game, held right, to its box.
    std::string run;
    if (argc == 3) {
        form.click(form.Command1);
        form.keyDown(platform::KeyCode::Right, 0);
        while (box.shown.empty())
            form.timer(form.Timer1);
        run = runs.lastRunCode().value_or("");
        box.shown.clear();
    }
    startAgain(form, runs, box, run);
    long games = 0;
    for (long tick = 0; tick < ticks; ++tick)
        if (tracedTick(form, painter, box, tick)) {
            ++games;
            startAgain(form, runs, box, run);
        }
    std::printf("%ld ticks, %ld games, %ld trace lines%s\n", ticks, games, lines,
                run.empty() ? "" : ", each raced against a run");
    return 0;
}
