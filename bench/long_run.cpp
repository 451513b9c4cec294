// Makes a long run for the seek's benchmark: a game played with no screen by
// a player who searches for a way through it. The course (the bends and the
// enemy) never depends on the steering, so a player who crashes too soon
// goes back to the latest decision with a key left to try and steers
// otherwise: the game is played again from its START with that decision
// changed. Once the run has lasted TICKS (by default the longest a run can
// last), the player steers into the enemy, so that the game ends with a
// crash and has a run. Prints the run's code, as Ctrl+C would copy it.
//   zanvik-long-run [TICKS [SEED]] > long.code
#include "game/Form1.h"
#include "game/RaceRun.h"
#include "platform/input/KeyCode.h"
#include "platform/runs/RunCode.h"
#include "platform/runs/RunRecorder.h"
#include "tests/support/WatchedBox.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace {

namespace Key = platform::KeyCode;

// The player decides every Step ticks which key to hold until the next.
constexpr long Step = 5;
// How long the player chases the enemy once the run is long enough: the
// enemy comes to the car's depth only in some stretches of a game (none
// between ticks 15,000 and 27,505, none after 30,994).
constexpr long Patience = 200;
// When to give up.
constexpr long MostGames = 20000;

// One game from its START, recorded, with the key the player holds.
struct Game {
    Form1 form;
    WatchedBox box;
    RaceRun race{form};
    platform::RunRecorder recorder{race};
    int held = 0;

    explicit Game(std::uint64_t seed)
    {
        form.setMessageBox(&box);
        form.random().fixSeed(seed);
        form.load();
        form.click(form.Command1);
    }
    bool over() const { return !box.shown.empty(); }
    void hold(int key)
    {
        if (key == held)
            return;
        if (held)
            form.keyUp(held, 0);
        if (key)
            form.keyDown(key, 0);
        held = key;
    }
};

// The keys in the order the player tries them: away from the enemy first,
// or, once the run is long enough, into it.
std::array<int, 3> choices(const Form1& form, bool chasing)
{
    const bool away = (form.enemyx > form.carx) != chasing;
    if (away)
        return {Key::Left, 0, Key::Right};
    return {Key::Right, 0, Key::Left};
}

} // namespace

int main(int argc, char** argv)
{
    const long length = argc > 1 ? std::atol(argv[1]) : 30994;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;

    // tried[i]: which of its choices decision i holds now. dead: the decisions
    // (by number and the car's place) from which every way crashes too soon
    // or never.
    std::vector<int> tried;
    std::vector<long> carAt;
    std::unordered_set<long> dead;
    const auto state = [](std::size_t decision, long car) { return long(decision) * 8192 + car; };
    long games = 0;
    // The last tick that brought the enemy to the car's depth, where it can crash.
    long lastNear = 0;
    for (;;) {
        ++games;
        Game game(seed);
        long tick = 0;
        for (; !game.over() && tick < length + Patience; ++tick) {
            if (tick % Step == 0) {
                const std::size_t decision = tick / Step;
                const long car = long(game.form.carx);
                if (decision == tried.size()) {
                    if (dead.count(state(decision, car)))
                        break;
                    tried.push_back(0);
                    carAt.push_back(car);
                }
                game.hold(choices(game.form, tick >= length)[tried[decision]]);
            }
            game.form.timer(game.form.Timer1);
            if (game.form.enemyy > RaceState::CollisionTop &&
                game.form.enemyy < RaceState::CollisionBottom)
                lastNear = std::max(lastNear, tick + 1);
        }
        if (game.over() && game.recorder.lastRun()->ticks >= length) {
            const platform::RunRecord& run = *game.recorder.lastRun();
            std::fprintf(stderr, "%u ticks, score %d, %zu keys, %ld games played\n", run.ticks,
                         run.score, run.inputs.size(), games);
            std::printf("%s\n", platform::encodeRun(run).c_str());
            return 0;
        }
        if (games == MostGames) {
            std::fprintf(stderr,
                         "zanvik-long-run: no crash found between ticks %ld and %ld in %ld games; "
                         "the enemy came to the car's depth last at tick %ld\n",
                         length, length + Patience, games, lastNear);
            return 1;
        }
        // Back to the latest decision with a choice left, and its next choice.
        while (!tried.empty() && ++tried.back() == 3) {
            dead.insert(state(tried.size() - 1, carAt.back()));
            tried.pop_back();
            carAt.pop_back();
        }
        if (tried.empty()) {
            std::fprintf(stderr, "zanvik-long-run: no run of seed %llu lasts %ld ticks\n",
                         static_cast<unsigned long long>(seed), length);
            return 1;
        }
    }
}
