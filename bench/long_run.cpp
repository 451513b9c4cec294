// Makes a long run for the seek's benchmark: a game played with no screen by
// a player who looks a few ticks ahead and steers out of the enemy's way,
// for as many ticks as asked, and who then holds the car still until the
// enemy hits it. Prints the run's code, as Ctrl+C would copy it.
//   zanvik-long-run [DODGING_TICKS [SEED]] > long.code
#include "game/Form1.h"
#include "game/RaceRun.h"
#include "platform/input/KeyCode.h"
#include "platform/runs/RunCode.h"
#include "platform/runs/RunRecorder.h"
#include "tests/support/WatchedBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// In how many ticks the car, steered by steer from now on, meets the enemy,
// were the bend to stay as it is; Clear if not soon.
constexpr int Clear = 99;

int meets(const Form1& form, double steer)
{
    double y = form.enemyy;
    double x = form.enemyx;
    double drift = form.enemydrift;
    double car = form.carx;
    // A new enemy's drift is a draw to come: any within 50 of none.
    double unknown = 0;
    for (int k = 1; k <= 40; ++k) {
        const double frame = form.frame + k;
        car = std::max(car + steer + form.drift, RaceState::CarLeftBound);
        if (car > RaceState::CarRightBound)
            car = RaceState::CarRightReturn;
        if (y > RaceState::SweepEnd) {
            y = 0;
            x = RaceState::EnemyStartX;
            drift = 0;
            unknown = 50;
        }
        x += drift + form.curve * (std::floor(y / 100) + std::floor(frame / 30));
        y += 100 + std::floor(frame / 10);
        if (y > RaceState::CollisionTop - 60 && y < RaceState::CollisionBottom + 60 &&
            std::fabs(x - car) < RaceState::CollisionReach + 150 + unknown)
            return k;
    }
    return Clear;
}

} // namespace

int main(int argc, char** argv)
{
    const long dodging = argc > 1 ? std::atol(argv[1]) : 37500;
    Form1 form;
    WatchedBox box;
    form.setMessageBox(&box);
    RaceRun race(form);
    platform::RunRecorder recorder(race);
    form.random().fixSeed(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
    form.load();
    form.click(form.Command1);
    namespace Key = platform::KeyCode;
    int held = 0;
    const auto hold = [&](int key) {
        if (key == held)
            return;
        if (held)
            form.keyUp(held, 0);
        if (key)
            form.keyDown(key, 0);
        held = key;
    };
    for (long tick = 0; box.shown.empty() && tick < 10 * dodging; ++tick) {
        if (tick >= dodging) {
            hold(form.enemyx > form.carx + 100   ? Key::Right
                 : form.enemyx < form.carx - 100 ? Key::Left
                                                 : 0);
        } else {
            // Steady if it can be, else towards the middle, else either way.
            const int toMiddle = form.carx < 1500 ? Key::Right : form.carx > 2500 ? Key::Left : 0;
            int best = held;
            int latest = 0;
            for (int key : {toMiddle, held, 0, int(Key::Left), int(Key::Right)}) {
                const int meeting = meets(form, key == Key::Left    ? -100
                                                : key == Key::Right ? 100
                                                                    : 0);
                if (meeting > latest) {
                    best = key;
                    latest = meeting;
                }
            }
            hold(best);
        }
        form.timer(form.Timer1);
    }
    if (!recorder.lastRun()) {
        std::fprintf(stderr, "zanvik-long-run: the game never ended\n");
        return 1;
    }
    std::fprintf(stderr, "%u ticks, score %d\n", recorder.lastRun()->ticks,
                 recorder.lastRun()->score);
    std::printf("%s\n", platform::encodeRun(*recorder.lastRun()).c_str());
    return 0;
}
