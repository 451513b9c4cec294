// A run can be raced because its course never depends on the steering: the
// bends and the enemy's returns come from the seed and what the game carried
// over, whatever keys the player pressed. So a game started from a run's seed
// and carried values draws what the run drew, for as long as both last.
#include "game/RaceRun.h"
#include "platform/runs/RunCode.h"
#include "platform/runs/RunSession.h"
#include "replay/RaceTrace.h"
#include "replay/TraceWriter.h"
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

// A window whose runs a session owns, as a backend keeps it, tracing what
// its game does: it plays a game steered so, to its end.
struct RacingWindow : KeyboardWindow {
    RaceRun race{form};
    platform::RunSession runs{race, input};
    std::vector<std::string> lines;
    TraceWriter writer{[this](const std::string& line) { lines.push_back(line); }};
    RaceTrace trace{form, writer};
    std::vector<platform::GhostCar> ghosts;
    std::vector<platform::RaceResult> results;

    explicit RacingWindow(std::uint64_t seed) : KeyboardWindow(&seed)
    {
        runs.onGhost = [this](const platform::GhostCar& car) { ghosts.push_back(car); };
        runs.onRaced = [this](const platform::RaceResult& result) { results.push_back(result); };
    }

    // START, then the steps at their ticks until the box has come and gone.
    void play(const Steering& steering)
    {
        lines.clear();
        step("click:Command1");
        for (int tick = 0; box.shown.empty() && tick < LongestGame; ++tick) {
            if (const auto at = steering.find(tick); at != steering.end())
                steps(at->second);
            form.timer(form.Timer1);
        }
    }

    std::string lastCode() const { return runs.lastRunCode().value_or(""); }
};

// The trace's random draws, in order, of ticks up to the last given.
std::vector<std::string> drawsUpTo(const std::vector<std::string>& lines, int lastTick)
{
    std::vector<std::string> draws;
    const std::string end = "{\"tick\":" + std::to_string(lastTick + 1) + ",";
    for (const std::string& line : lines) {
        if (line.rfind(end, 0) == 0)
            break;
        if (line.rfind("{\"random\"", 0) == 0)
            draws.push_back(line);
    }
    return draws;
}

} // namespace

class RaceGhostTest : public QObject {
    Q_OBJECT
private slots:
    void theCourseNeverDependsOnTheSteering_data();
    void theCourseNeverDependsOnTheSteering();
    void initTestCase();
    void aRacedGameHasTheRunsCourseAndItsOwnTrace_data();
    void aRacedGameHasTheRunsCourseAndItsOwnTrace();
    void aRunThatCannotBeRacedIsRefusedInOneLine_data();
    void aRunThatCannotBeRacedIsRefusedInOneLine();

private:
    // A game of seed 3, weaving, and its trace.
    std::string runCode_;
    std::vector<std::string> runLines_;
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

void RaceGhostTest::initTestCase()
{
    RacingWindow made(3);
    made.play(weaving(61));
    runCode_ = made.lastCode();
    runLines_ = made.lines;
    QVERIFY(!runCode_.empty());
}

void RaceGhostTest::aRacedGameHasTheRunsCourseAndItsOwnTrace_data()
{
    QTest::addColumn<Steering>("steering");
    QTest::addColumn<bool>("playerLonger");
    QTest::newRow("the ghost crashes first") << Steering{{0, {"+right"}}} << true;
    QTest::newRow("the player crashes first") << Steering{} << false;
}

// The player races a run of seed 3 in a window of seed 11: the game has the
// run's draws, tick for tick, for as long as both last, and its trace is the
// one its own run plays with no ghost; the ghost races beside it and, where
// the run crashed, stays; the result says who lasted longer, and the
// player's run comes back as a link to race.
void RaceGhostTest::aRacedGameHasTheRunsCourseAndItsOwnTrace()
{
    QFETCH(Steering, steering);
    QFETCH(bool, playerLonger);
    const platform::RunRecord run = platform::decodeRun(runCode_).record;
    RacingWindow racer(11);
    racer.runs.setPageUrl("https://example.org/zanvik/");
    QCOMPARE(racer.runs.race("https://example.org/zanvik/#race=" + runCode_).text(), std::string());
    QVERIFY(racer.runs.raceArmed());
    racer.play(steering);
    const platform::RunRecord mine = *racer.runs.recorder().lastRun();
    QCOMPARE(mine.seed, run.seed);
    QCOMPARE(mine.carried, run.carried);
    QCOMPARE(mine.ticks > run.ticks, playerLonger);
    const int both = static_cast<int>(std::min(mine.ticks, run.ticks));
    QCOMPARE(drawsUpTo(racer.lines, both), drawsUpTo(runLines_, both));

    // The same game with no ghost traces the same, line for line.
    RacingWindow alone(11);
    QCOMPARE(alone.runs.play(*racer.runs.lastRunCode()).text(), std::string());
    alone.lines.clear();
    for (int tick = 0; alone.box.shown.empty() && tick < LongestGame; ++tick)
        alone.form.timer(alone.form.Timer1);
    QCOMPARE(racer.lines, alone.lines);
    QVERIFY(alone.ghosts.empty());

    // The ghost came at START, drove the run's car, crashed where the run
    // did if the player lasted longer, and went with the game.
    QVERIFY(racer.ghosts.size() >= 2);
    QVERIFY(!racer.ghosts.front().sprites.empty());
    QCOMPARE(racer.ghosts.front().under, &racer.form.mycar[Form1::Body]);
    QVERIFY(racer.ghosts.back().sprites.empty());
    const platform::GhostCar& last = racer.ghosts[racer.ghosts.size() - 2];
    QCOMPARE(last.crashed, playerLonger);
    const auto crashed = std::find_if(racer.ghosts.begin(), racer.ghosts.end(),
                                      [](const platform::GhostCar& car) { return car.crashed; });
    QCOMPARE(crashed != racer.ghosts.end(), playerLonger);
    if (playerLonger)
        QCOMPARE(std::size_t(crashed - racer.ghosts.begin()), std::size_t(run.ticks));

    QCOMPARE(racer.results.size(), std::size_t(1));
    const platform::RaceResult& result = racer.results.front();
    QCOMPARE(result.player, mine.ticks);
    QCOMPARE(result.ghost, run.ticks);
    QCOMPARE(result.mismatch.text(), std::string());
    const std::uint32_t by = playerLonger ? mine.ticks - run.ticks : run.ticks - mine.ticks;
    QCOMPARE(platform::raceResultLine(result),
             (playerLonger ? "you lasted longer than the run, by "
                           : "the run lasted longer than you, by ") +
                 std::to_string(by) + " ticks: you " + std::to_string(mine.ticks) +
                 " ticks, the run " + std::to_string(run.ticks) + " ticks");
    QCOMPARE(*racer.runs.lastRaceLink(),
             "https://example.org/zanvik/#race=" + *racer.runs.lastRunCode());
    QVERIFY(!racer.runs.raceArmed() && !racer.runs.racing());
}

void RaceGhostTest::aRunThatCannotBeRacedIsRefusedInOneLine_data()
{
    QTest::addColumn<std::string>("link");
    QTest::addColumn<std::string>("refusal");
    QTest::newRow("empty") << std::string() << std::string();
    QTest::newRow("a letter changed") << std::string("#race=B") << std::string();
    QTest::newRow("markup") << std::string("#race=<script>alert(1)</script>") << std::string();
    QTest::newRow("another game's rules")
        << std::string("rules") << std::string("it cannot be played here");
    QTest::newRow("carried values no game carries")
        << std::string("carried") << std::string("carries over values");
}

// A damaged, foreign or hostile code is refused in one line, and the next
// game is an ordinary one, with no ghost, drawn from the window's own seed.
void RaceGhostTest::aRunThatCannotBeRacedIsRefusedInOneLine()
{
    QFETCH(std::string, link);
    QFETCH(std::string, refusal);
    platform::RunRecord run = platform::decodeRun(runCode_).record;
    if (link == "rules")
        run.rules += 1;
    if (link == "carried")
        run.carried = {7, 100, Form1::SteeringRight};
    if (link == "rules" || link == "carried")
        link = platform::encodeRun(run);
    else if (link == "#race=B")
        link += runCode_.substr(1);
    RacingWindow racer(11);
    const std::string refused = racer.runs.race(link).text();
    QVERIFY(!refused.empty());
    QVERIFY2(refused.find('\n') == std::string::npos, refused.c_str());
    QVERIFY2(refused.find(refusal) != std::string::npos, refused.c_str());
    QVERIFY(!racer.runs.raceArmed());
    racer.play({});
    QCOMPARE(racer.runs.recorder().lastRun()->seed, std::uint64_t(11));
    QVERIFY(racer.ghosts.empty() && racer.results.empty());
}

QTEST_GUILESS_MAIN(RaceGhostTest)
#include "RaceGhostTest.moc"
