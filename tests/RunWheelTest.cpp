// A run played back can be taken over and sought. The player who takes the
// wheel at a tick plays the same game on to its own end, and it is recorded
// as one run: the run's inputs up to that tick, the player's after; played
// back, it is the run's game up to that tick and its own after. A seek plays
// the run again from its START to the tick, and the game is there exactly as
// playing leaves it: trace, state and frame. A link's run is checked where no
// one sees it before it plays. Each is played as the replay with no screen
// plays a script.
#include "game/Form1.h"
#include "game/RaceRun.h"
#include "platform/painter/Compositor.h"
#include "platform/runs/RunCode.h"
#include "platform/runs/RunSession.h"
#include "replay/HeadlessReplay.h"
#include "replay/ReplayScript.h"
#include "replay/TraceWriter.h"
#include "tests/support/KeyboardWindow.h"

#include <QTest>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include <unistd.h>

const platform::TextFace& bakedFace();

namespace {

struct Replayed {
    int exitCode = 0;
    std::vector<std::string> lines;
    // What it said on standard error, its line's number left out.
    std::string error;
};

// The script played with no screen: its exit code and its trace's lines.
Replayed replay(const std::string& script)
{
    Form1 form;
    ScriptParser parser = scriptParserFor(form);
    std::istringstream in(script);
    if (!parser.parse(in))
        qFatal("%s", parser.error().c_str());
    Replayed replayed;
    TraceWriter trace([&replayed](const std::string& line) { replayed.lines.push_back(line); });
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    std::FILE* said = std::tmpfile();
    dup2(fileno(said), STDERR_FILENO);
    replayed.exitCode = HeadlessReplay::playScript(form, bakedFace(), trace, parser.commands());
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::rewind(said);
    for (int c; (c = std::fgetc(said)) != EOF && c != '\n';)
        replayed.error += char(c);
    std::fclose(said);
    if (const std::size_t colon = replayed.error.find(": "); colon != std::string::npos)
        replayed.error.erase(0, colon + 2);
    return replayed;
}

bool isTick(const std::string& line)
{
    return line.rfind("{\"tick\":", 0) == 0;
}

// The tick lines from the last game's first tick on.
std::vector<std::string> lastGame(const std::vector<std::string>& lines)
{
    const auto first = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) {
        return line.rfind("{\"tick\":1,", 0) == 0;
    });
    std::vector<std::string> ticks;
    std::copy_if(first.base() - 1, lines.end(), std::back_inserter(ticks), isTick);
    return ticks;
}

std::string lastRunOf(const Replayed& replayed)
{
    const std::string& line = replayed.lines.back();
    const std::string mark = "{\"lastrun\":\"";
    if (line.rfind(mark, 0) != 0)
        qFatal("no lastrun line: %s", line.c_str());
    return line.substr(mark.size(), line.size() - mark.size() - 2);
}

// A game of seed 11 steered both ways, to its crash.
const char* const Played = "seed 11\nclick Command1\ntick 20\nkeydown right\ntick 30\nkeyup right\n"
                           "tick 25\nkeydown left\ntick 40\nkeyup left\ntick 100000\ndismiss\n"
                           "lastrun\n";

// The window as the page keeps it, painted by the one painter.
struct PaintedWindow : KeyboardWindow {
    RaceRun race{form};
    platform::RunSession runs{race, input};
    platform::Compositor painter{form, bakedFace()};
};

} // namespace

class RunWheelTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aRunTakenOverIsTheRunUpToItsTickAndThePlayersAfter_data();
    void aRunTakenOverIsTheRunUpToItsTickAndThePlayersAfter();
    void aSeekLeavesTheTraceAndStateOfPlayingToTheTick_data();
    void aSeekLeavesTheTraceAndStateOfPlayingToTheTick();
    void aSeekLeavesTheFrameOfPlayingToTheTick();
    void aTakeOverOrSeekThatCannotBeIsRefused_data();
    void aTakeOverOrSeekThatCannotBeIsRefused();
    void aLinksRunIsCheckedWhereNoOneSeesIt();

private:
    Replayed played_;
    std::string code_;
    platform::RunRecord record_;
};

void RunWheelTest::initTestCase()
{
    played_ = replay(Played);
    QCOMPARE(played_.exitCode, 0);
    code_ = lastRunOf(played_);
    record_ = platform::decodeRun(code_).record;
    QVERIFY2(record_.ticks > 150, std::to_string(record_.ticks).c_str());
}

void RunWheelTest::aRunTakenOverIsTheRunUpToItsTickAndThePlayersAfter_data()
{
    QTest::addColumn<int>("tick");
    QTest::newRow("at its START") << 0;
    QTest::newRow("while the run holds right") << 35;
    QTest::newRow("on the tick of a recorded input") << 50;
    QTest::newRow("after its last input") << 130;
}

void RunWheelTest::aRunTakenOverIsTheRunUpToItsTickAndThePlayersAfter()
{
    QFETCH(int, tick);
    const std::string watch = "watch " + code_ + "\ntick " + std::to_string(tick) + "\n";
    // The player's own left, before the wheel is theirs, steers nothing.
    const Replayed taken = replay(watch + "key left\ntakeover\nkeydown left\ntick 10\nkeyup left\n"
                                          "tick 100000\ndismiss\nlastrun\n");
    QCOMPARE(taken.exitCode, 0);
    const std::string code = lastRunOf(taken);
    const platform::RunRecord record = platform::decodeRun(code).record;
    std::vector<platform::RunInput> inputs;
    std::copy_if(record_.inputs.begin(), record_.inputs.end(), std::back_inserter(inputs),
                 [tick](const platform::RunInput& input) { return int(input.tick) <= tick; });
    using Kind = platform::RunInput::Kind;
    inputs.push_back({std::uint32_t(tick), Kind::KeyDown, platform::KeyCode::Left, 0, false});
    inputs.push_back({std::uint32_t(tick + 10), Kind::KeyUp, platform::KeyCode::Left, 0, false});
    QCOMPARE(record.seed, record_.seed);
    QCOMPARE(record.carried, record_.carried);
    QVERIFY(record.inputs == inputs);

    // Played back: the run's ticks up to the one taken over, and then the
    // game the player played on, line for line.
    const Replayed back = replay("play " + code + "\ndismiss\n");
    QCOMPARE(back.exitCode, 0);
    const std::vector<std::string> ticks = lastGame(back.lines);
    const std::vector<std::string> original = lastGame(played_.lines);
    QCOMPARE(ticks.size(), std::size_t(record.ticks));
    QVERIFY(std::equal(ticks.begin(), ticks.begin() + tick, original.begin()));
    QVERIFY(ticks == lastGame(taken.lines));
    QVERIFY(ticks != original);
}

void RunWheelTest::aSeekLeavesTheTraceAndStateOfPlayingToTheTick_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("back to its START") << 80 << 0;
    QTest::newRow("back a tick") << 121 << 120;
    QTest::newRow("back from near its end") << int(record_.ticks) - 2 << 60;
    QTest::newRow("ahead") << 10 << 140;
    QTest::newRow("to its last tick") << 0 << int(record_.ticks) - 1;
}

void RunWheelTest::aSeekLeavesTheTraceAndStateOfPlayingToTheTick()
{
    QFETCH(int, from);
    QFETCH(int, to);
    const std::string watch = "watch " + code_ + "\n";
    const Replayed sought =
        replay(watch + "tick " + std::to_string(from) + "\nseek " + std::to_string(to) +
               "\nstate\ncontrols\ntick 100000\ndismiss\nlastrun\n");
    const Replayed playing = replay(watch + "tick " + std::to_string(to) +
                                    "\nstate\ncontrols\ntick 100000\ndismiss\nlastrun\n");
    QCOMPARE(sought.exitCode, 0);
    QCOMPARE(playing.exitCode, 0);
    // The seek starts the game again, and from there its lines are the very
    // lines of playing: the ticks up to the one sought, its state and
    // controls, and on to the run's own end.
    const auto afterSeek = [](const std::vector<std::string>& lines) {
        const auto reset = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) {
            return line.rfind("{\"tick\":1,", 0) == 0 || line.rfind("{\"state\"", 0) == 0;
        });
        return std::vector<std::string>(reset.base() - 1, lines.end());
    };
    QVERIFY(afterSeek(sought.lines) == afterSeek(playing.lines));
    QCOMPARE(lastRunOf(sought), code_);
}

void RunWheelTest::aSeekLeavesTheFrameOfPlayingToTheTick()
{
    PaintedWindow sought;
    PaintedWindow playing;
    for (PaintedWindow* window : {&sought, &playing})
        QCOMPARE(QString::fromStdString(window->runs.play(code_).text()), QString());
    for (int i = 0; i < 170; ++i)
        sought.form.timer(sought.form.Timer1);
    sought.painter.paint();
    QCOMPARE(QString::fromStdString(sought.runs.seek(140).text()), QString());
    for (int i = 0; i < 140; ++i)
        playing.form.timer(playing.form.Timer1);
    QCOMPARE(sought.runs.playedTick(), 140u);
    QVERIFY(sought.painter.paint() == playing.painter.paint());
    QVERIFY(sought.painter.frame() != PaintedWindow().painter.paint());
}

void RunWheelTest::aTakeOverOrSeekThatCannotBeIsRefused_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("message");
    const auto row = [](const char* name, const std::string& script, const std::string& message) {
        QTest::newRow(name) << QString::fromStdString(script) << QString::fromStdString(message);
    };
    const std::string watch = "watch " + code_ + "\n";
    const std::string last = std::to_string(record_.ticks - 1);
    row("a takeover with no run playing", "click Command1\ntakeover\n", "no run is playing");
    row("a seek with no run playing", "seek 3\n", "no run is playing");
    row("a takeover of a run that ended", "play " + code_ + "\ntakeover\n", "no run is playing");
    row("a seek once the wheel is taken", watch + "tick 5\ntakeover\nseek 2\n",
        "no run is playing");
    row("a seek to the run's end", watch + "seek " + std::to_string(record_.ticks) + "\n",
        "tick " + std::to_string(record_.ticks) + " is not in the run, whose ticks go from 0 to " +
            last);
    row("a seek far past it", watch + "seek 99999999\n",
        "tick 99999999 is not in the run, whose ticks go from 0 to " + last);
}

void RunWheelTest::aTakeOverOrSeekThatCannotBeIsRefused()
{
    QFETCH(QString, script);
    QFETCH(QString, message);
    const Replayed refused = replay(script.toStdString());
    QCOMPARE(refused.exitCode, 2);
    QCOMPARE(QString::fromStdString(refused.error), message);
}

// The run's ticks and score are checked by playing it to its end in a game
// of its own; a run that ends otherwise, or cannot be read, says why, and
// the window's own game is left as it was.
void RunWheelTest::aLinksRunIsCheckedWhereNoOneSeesIt()
{
    KeyboardWindow window;
    RaceRun race(window.form);
    platform::RunSession runs(race, window.input);
    window.steps({"click:Command1", "tick", "tick", "+left"});
    const double carx = window.form.carx;
    QCOMPARE(QString::fromStdString(runs.check("https://example.org/#run=" + code_).text()),
             QString());
    platform::RunRecord other = record_;
    other.score += 1;
    QCOMPARE(
        QString::fromStdString(runs.check(platform::encodeRun(other)).text()),
        QString::fromStdString(platform::runEndError(other, record_.ticks, record_.score).text()));
    other = record_;
    other.ticks += 5;
    QVERIFY(runs.check(platform::encodeRun(other)).text().find("ended after") != std::string::npos);
    QVERIFY(!runs.check(code_.substr(0, code_.size() - 3)).empty());
    QCOMPARE(window.form.carx, carx);
    QVERIFY(window.form.Timer1.Interval() != 0);
    QVERIFY(!window.box.shown.size());
}

QTEST_GUILESS_MAIN(RunWheelTest)
#include "RunWheelTest.moc"
