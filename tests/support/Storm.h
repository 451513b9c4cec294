#pragma once

#include "platform/qt/WindowProbe.h"
#include "tools/InputSender.h"

#include <QObject>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class QEventLoop;
class WatchedForm;

namespace qtbackend {
class QtFormWindow;
}

// A seeded storm of a player's input against the real window: key downs,
// repeats and ups of any key, clicks anywhere, ticks, and dismissals of the
// GAME OVER box. Each step runs in its own turn of the event loop and posts
// the next before it runs, so that a tick waiting in the box leaves the storm
// to the box's own loop, as a player would go on there. The keys and clicks
// reach the window through zanvik-replay's own input, and the steps are kept
// in its script's words, so that a storm replays step for step. Before and
// after every step the game's rules must hold.
class Storm : public QObject {
public:
    // How much of the game a storm reached.
    struct Reach {
        long events = 0;
        long ticksRun = 0;
        long ticksHeldBack = 0; // asked for while the box was open
        int gamesStarted = 0;
        int gameOvers = 0;
        int panelOpened = 0;
    };
    // A key as a script names it, and the Qt key it stands for.
    struct Key {
        std::string word;
        int qt;
    };

    Storm(WatchedForm& form, qtbackend::QtFormWindow& window, std::uint64_t seed, long steps);

    // Runs the whole storm; returns the first broken rule with the seed, the
    // step and where the script lies, or empty.
    std::string run();
    const Reach& reach() const { return reach_; }

private:
    void post();
    void step();
    void randomStep();
    void keyDown();
    void keyUp();
    void click();
    void tick(int count);
    void dismiss();

    bool rulesHold(bool betweenSteps);
    std::string brokenRule(bool betweenSteps) const;
    void countReach();
    void fail(const std::string& rule);
    void finish();

    void log(std::string line) { script_.push_back(std::move(line)); }
    int pick(int below);
    bool isDown(int qtKey) const;

    WatchedForm& form_;
    qtbackend::QtFormWindow& window_;
    // Holds the window's own timer back: the storm's ticks are the only ones.
    qtbackend::WindowProbe probe_;
    InputSender input_;
    std::uint64_t seed_;
    long steps_;
    std::mt19937_64 random_;
    std::vector<const Key*> down_;
    std::vector<std::string> script_;
    QEventLoop* loop_ = nullptr;
    long taken_ = 0;
    bool done_ = false;
    std::string failure_;
    Reach reach_;
    bool boxWasOpen_ = false;
    bool panelWasOpen_ = false;
    int lastInterval_ = 0;
    double frameAtBox_ = 0;
};
