// A run can be raced because its course never depends on the steering: the
// bends and the enemy's returns come from the seed and what the game carried
// over, whatever keys the player pressed. So a game started from a run's seed
// and carried values draws what the run drew, for as long as both last.
#include "game/RaceRun.h"
#include "tests/support/KeyboardWindow.h"

#include <QTest>

#include <map>
#include <utility>

namespace {

constexpr int LongestGame = 100000;

// Steps to take after so many ticks of the game, as KeyboardWindow writes them.
using Steering = std::map<int, std::vector<std::string>>;

// One draw of a game, and the tick it was drawn in.
struct Draw {
    int tick;
    double value;
    friend bool operator==(const Draw& a, const Draw& b)
    {
        return a.tick == b.tick && a.value == b.value;
    }
};

// A game from seed and carried values, steered so: its draws, to its end.
struct SteeredGame {
    std::vector<Draw> draws;
    int ticks = 0;
};

SteeredGame steer(std::uint64_t seed, const std::vector<std::int32_t>& carried,
                  const Steering& steering)
{
    KeyboardWindow window(&seed);
    RaceRun race(window.form);
    SteeredGame game;
    window.form.random().onDraw = [&](double value) { game.draws.push_back({game.ticks, value}); };
    if (!race.carry(carried))
        return game;
    window.step("click:Command1");
    for (; window.box.shown.empty() && game.ticks < LongestGame; ++game.ticks) {
        if (const auto at = steering.find(game.ticks); at != steering.end())
            window.steps(at->second);
        window.form.timer(window.form.Timer1);
    }
    window.form.random().onDraw = nullptr;
    return game;
}

// Left and right in turn, every so many ticks, for a long game.
Steering weaving(int every)
{
    Steering steering;
    for (int tick = 0; tick < 20000; tick += every)
        steering[tick] = (tick / every) % 2 ? std::vector<std::string>{"-left", "+right"}
                                            : std::vector<std::string>{"-right", "+left"};
    return steering;
}

} // namespace

class RaceGhostTest : public QObject {
    Q_OBJECT
private slots:
    void theCourseNeverDependsOnTheSteering_data();
    void theCourseNeverDependsOnTheSteering();
};

void RaceGhostTest::theCourseNeverDependsOnTheSteering_data()
{
    QTest::addColumn<Steering>("steering");
    QTest::newRow("held left") << Steering{{0, {"+left"}}};
    QTest::newRow("weaving every 40 ticks") << weaving(40);
    QTest::newRow("weaving every 61 ticks") << weaving(61);
    QTest::newRow("letters and Enter") << Steering{
        {0, {"+right", "+a"}}, {50, {"+enter"}}, {120, {"+left"}}, {121, {"-x", "+left"}}};
}

void RaceGhostTest::theCourseNeverDependsOnTheSteering()
{
    QFETCH(Steering, steering);
    // Carried over: a gentle bend, and the sprite of a car steering left.
    const std::vector<std::int32_t> carried{1, 0, Form1::SteeringLeft};
    for (const std::uint64_t seed : {std::uint64_t(3), std::uint64_t(0xC0FFEE)}) {
        // Against a car held right, whose keys repeat as X11 sends them.
        const SteeredGame heldRight =
            steer(seed, carried, {{0, {"+right"}}, {1, {"~right"}}, {2, {"=right", "~right"}}});
        const SteeredGame steered = steer(seed, carried, steering);
        QVERIFY(heldRight.ticks < LongestGame && steered.ticks < LongestGame);
        QVERIFY2(heldRight.ticks != steered.ticks, "the steering changed nothing of the game");
        const int both = std::min(heldRight.ticks, steered.ticks);
        auto upTo = [both](std::vector<Draw> draws) {
            draws.erase(std::find_if(draws.begin(), draws.end(),
                                     [both](const Draw& d) { return d.tick >= both; }),
                        draws.end());
            return draws;
        };
        const std::vector<Draw> common = upTo(heldRight.draws);
        // A bend or an enemy's return at least, or there is nothing to compare.
        QVERIFY2(!common.empty(), qPrintable(QString::number(both) + " ticks in common"));
        QVERIFY(upTo(steered.draws) == common);
    }
}

QTEST_GUILESS_MAIN(RaceGhostTest)
#include "RaceGhostTest.moc"
