// What recording a game costs its ticks. Plays the game with no screen for a
// number of ticks, steering as a busy player does and starting again after
// every game over, with the window's recorder or without it, and counts the
// allocations made inside the ticks. Its instructions are callgrind's to
// count, with and without the recorder:
//   valgrind --tool=callgrind --callgrind-out-file=cg.out zanvik-record-cost 100000 record
//   callgrind_annotate --inclusive=yes cg.out | grep -E 'tickAsPlayed|startAgain'
// then per tick: tickAsPlayed's instructions over the ticks; per game:
// startAgain's over the games.
#include "game/Form1.h"
#include "game/RaceRun.h"
#include "platform/input/KeyCode.h"
#include "platform/runs/RunRecorder.h"
#include "tests/support/WatchedBox.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

std::size_t allocations = 0;

struct Played {
    long games = 0;
    std::size_t allocationsInTicks = 0;
};

// A key every fourth tick: Left held with its repeats, let go, then Right.
void steer(Form1& form, long tick)
{
    namespace Key = platform::KeyCode;
    switch (tick % 32) {
    case 0:
        form.keyDown(Key::Left, 0);
        break;
    case 4:
    case 8:
    case 12:
        form.keyDown(Key::Left, 0, true);
        break;
    case 16:
        form.keyUp(Key::Left, 0);
        break;
    case 20:
        form.keyDown(Key::Right, 0);
        break;
    case 24:
    case 28:
        form.keyDown(Key::Right, 0, true);
        break;
    case 31:
        form.keyUp(Key::Right, 0);
        break;
    }
}

} // namespace

// One tick as a player meets it: the key of the moment, then the tick. The
// instructions of a tick, with the recorder's share, are this function's.
__attribute__((noinline)) bool tickAsPlayed(Form1& form, WatchedBox& box, long tick)
{
    steer(form, tick);
    form.timer(form.Timer1);
    return !box.shown.empty();
}

// The box of the game that ended is dismissed, and START clicked again: the
// recorder's work at a game's end and start is this function's.
__attribute__((noinline)) void startAgain(Form1& form, WatchedBox& box)
{
    box.shown.clear();
    form.click(form.Command1);
}

namespace {

Played play(Form1& form, WatchedBox& box, long ticks)
{
    Played played;
    for (long tick = 0; tick < ticks; ++tick) {
        const std::size_t before = allocations;
        if (!tickAsPlayed(form, box, tick)) {
            played.allocationsInTicks += allocations - before;
            continue;
        }
        ++played.games;
        startAgain(form, box);
    }
    return played;
}

} // namespace

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

int main(int argc, char* argv[])
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "record") != 0)) {
        std::fputs("usage: zanvik-record-cost TICKS [record]\n", stderr);
        return 2;
    }
    const long ticks = std::atol(argv[1]);
    Form1 form;
    WatchedBox box;
    form.setMessageBox(&box);
    form.random().fixSeed(1);
    RaceRun race(form);
    std::unique_ptr<platform::RunRecorder> recorder;
    if (argc == 3)
        recorder = std::make_unique<platform::RunRecorder>(race);
    form.load();
    form.click(form.Command1);
    const Played played = play(form, box, ticks);
    std::printf("%ld ticks, %ld games, %zu allocations in the ticks that did not end a game%s\n",
                ticks, played.games, played.allocationsInTicks, recorder ? ", recorded" : "");
    if (recorder && recorder->lastRun())
        std::printf("last run: %u ticks, %zu inputs\n", recorder->lastRun()->ticks,
                    recorder->lastRun()->inputs.size());
    return 0;
}
