// Every game is recorded as it is played, from its START to its GAME OVER
// box: the seed of the reset before it, what it carried over from the title
// screen, each input that reached the game with the ticks run before it, its
// length and its score. Played back in a fresh window the record is the
// same game, trace line for line; a record this game could not have made is
// refused, or told as a mismatch when its game ends otherwise.
#include "game/RaceRun.h"
#include "platform/input/KeyCode.h"
#include "platform/runs/RunCode.h"
#include "platform/runs/RunPlayback.h"
#include "platform/runs/RunRecorder.h"
#include "platform/runs/RunSession.h"
#include "replay/RaceTrace.h"
#include "replay/TraceWriter.h"
#include "tests/support/KeyboardWindow.h"

#include <QTest>

#include <algorithm>
#include <optional>

namespace {

using platform::RunInput;
using Kind = platform::RunInput::Kind;
namespace Key = platform::KeyCode;

constexpr int LongestGame = 100000;

// A window that records its games and traces what it does.
struct RecordedWindow : KeyboardWindow {
    RaceRun race{form};
    platform::RunRecorder recorder{race};
    std::vector<std::string> lines;
    TraceWriter writer{[this](const std::string& line) { lines.push_back(line); }};
    RaceTrace trace{form, writer};
    // The ticks run when the box opened, and the score it showed.
    int endedOn = 0;
    int shownScore = -1;

    explicit RecordedWindow(const std::uint64_t* seed = nullptr) : KeyboardWindow(seed)
    {
        box.onOpened = [this] {
            shownScore = std::stoi(box.shown.back().prompt.substr(std::string("SCORE").size()));
        };
    }

    // Ticks until the box has opened and closed; the ticks that ran.
    int tickToTheEnd(int ran)
    {
        while (box.shown.empty() && ran < LongestGame) {
            form.timer(form.Timer1);
            ++ran;
        }
        endedOn = ran;
        return ran;
    }
};

// Right and then Left on the title screen leave the car steering right; a
// click starts the race; during it the keys repeat, Shift is held with a
// letter, and the car is let run into the enemy.
struct PlayedGame {
    std::optional<platform::RunRecord> record;
    std::string refused;
    std::vector<std::string> lines;
    std::vector<RunInput> inputs;
    int ticks = 0;
    int score = 0;
};

PlayedGame playGame(std::uint64_t seed, bool queueADraw)
{
    RecordedWindow window(&seed);
    window.steps({"+left", "+right", "click:Command1"});
    window.lines.clear();
    if (queueADraw)
        window.form.random().queue(0.5);
    int ran = 0;
    auto at = [&](int tick, const std::vector<std::string>& words) {
        for (; ran < tick; ++ran)
            window.form.timer(window.form.Timer1);
        window.steps(words);
    };
    at(0, {"~right"});
    at(3, {"-right", "+left"});
    at(5, {"~left", "~left"});
    at(7, {"-left", "+shift+a", "+enter"});
    at(9, {"=right", "-shift+a"});
    PlayedGame game;
    game.ticks = window.tickToTheEnd(ran);
    game.score = window.shownScore;
    game.inputs = {
        {0, Kind::KeyDown, Key::Right, 0, true},
        {3, Kind::KeyUp, Key::Right, 0, false},
        {3, Kind::KeyDown, Key::Left, 0, false},
        {5, Kind::KeyDown, Key::Left, 0, true},
        {5, Kind::KeyDown, Key::Left, 0, true},
        {7, Kind::KeyUp, Key::Left, 0, false},
        {7, Kind::KeyDown, Key::A, platform::ShiftMask::Shift, false},
        // Enter reaches the game before it clicks the hidden START, which takes no click.
        {7, Kind::KeyDown, Key::Enter, 0, false},
        // An auto-repeat's release is no release.
        {9, Kind::KeyUp, Key::A, platform::ShiftMask::Shift, false},
    };
    game.record = window.recorder.lastRun();
    game.refused = window.recorder.lastRunRefused();
    game.lines = window.lines;
    return game;
}

// Plays a record in a fresh window on its title screen: the playback's
// refusal, or what it told at the game's end.
struct PlayedBack {
    std::string refusal;
    std::optional<std::string> mismatch;
    std::vector<std::string> lines;
    std::optional<platform::RunRecord> recordedAgain;
};

PlayedBack playBack(const platform::RunRecord& record, const std::vector<std::string>& live = {})
{
    RecordedWindow window;
    platform::RunPlayback playback(window.race, window.input);
    PlayedBack result;
    playback.onEnded = [&](const platform::RunReason& mismatch) {
        result.mismatch = mismatch.text();
    };
    result.refusal = playback.play(record).text();
    if (!result.refusal.empty())
        return result;
    window.lines.clear();
    // The player's own keys and clicks reach nothing while the run plays.
    window.form.timer(window.form.Timer1);
    window.steps(live);
    window.tickToTheEnd(1);
    result.lines = window.lines;
    result.recordedAgain = window.recorder.lastRun();
    return result;
}

// A window as a backend keeps it, whose runs one session owns: it records
// each game, and plays a run it is sent through the window's input.
struct SessionWindow : KeyboardWindow {
    RaceRun race{form};
    platform::RunSession runs{race, input};
    std::vector<std::string> lines;
    TraceWriter writer{[this](const std::string& line) { lines.push_back(line); }};
    RaceTrace trace{form, writer};
    std::vector<std::string> told;

    explicit SessionWindow(const std::uint64_t* seed = nullptr) : KeyboardWindow(seed)
    {
        runs.onPlayed = [this](const platform::RunReason& mismatch) {
            told.push_back(mismatch.text());
        };
    }

    // Ticks until the box has opened and closed.
    void tickToTheEnd()
    {
        for (int ran = 0; box.shown.empty() && ran < LongestGame; ++ran)
            form.timer(form.Timer1);
    }
};

} // namespace

class RunRecordTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aGameGivesItsRecord();
    void aGameWithAQueuedDrawGivesNone();
    void aGameDrawnFromBeforeItsStartGivesNone();
    void aRecordPlaysBackTheSameGame();
    void aChangedRecordIsRefusedOrTold_data();
    void aChangedRecordIsRefusedOrTold();
    void anAbandonedGameLeavesNoRecordAndEndsThePlayback();
    void aRunOfOtherRulesOrAnotherEndIsSaidSo();
    void aSessionGivesTheLastRunAsACodeOrALink();
    void aSessionPlaysALinkAndRecordsItsGameAgain();
    void aSessionGivesWayToALinkOnlyWhenAsked();

private:
    PlayedGame game_;
    platform::RunRecord record_;
};

void RunRecordTest::initTestCase()
{
    game_ = playGame(7, false);
    QVERIFY2(game_.ticks < LongestGame, "the game never ended");
    QVERIFY2(game_.record, game_.refused.c_str());
    record_ = *game_.record;
}

void RunRecordTest::aGameGivesItsRecord()
{
    const platform::RunRecord& r = record_;
    QCOMPARE(r.rules, RaceRun::Rules);
    QCOMPARE(r.seed, std::uint64_t(7));
    QCOMPARE(r.carried, (std::vector<std::int32_t>{0, 100, Form1::SteeringRight}));
    QCOMPARE(r.inputs.size(), game_.inputs.size());
    for (std::size_t i = 0; i < r.inputs.size(); ++i)
        QVERIFY2(r.inputs[i] == game_.inputs[i], std::to_string(i).c_str());
    QCOMPARE(r.ticks, std::uint32_t(game_.ticks));
    QCOMPARE(r.score, game_.score);
    // The trace counts the same ticks.
    QCOMPARE(std::count_if(game_.lines.begin(), game_.lines.end(),
                           [](const std::string& l) { return l.rfind("{\"tick\"", 0) == 0; }),
             long(game_.ticks));
}

// Its draws do not follow from its seed: a record would play another game.
void RunRecordTest::aGameWithAQueuedDrawGivesNone()
{
    const PlayedGame game = playGame(7, true);
    QVERIFY(game.ticks < LongestGame);
    QVERIFY(!game.record);
    QVERIFY2(game.refused.find("queued") != std::string::npos, game.refused.c_str());
}

// Its seed gives its draws only from the reset on: one taken on the title
// screen leaves the game's draws one further along.
void RunRecordTest::aGameDrawnFromBeforeItsStartGivesNone()
{
    const std::uint64_t seed = 7;
    RecordedWindow window(&seed);
    window.form.Rnd();
    window.step("click:Command1");
    QVERIFY(window.tickToTheEnd(0) < LongestGame);
    QVERIFY(!window.recorder.lastRun());
    QVERIFY2(window.recorder.lastRunRefused().find("between its reset and its START") !=
                 std::string::npos,
             window.recorder.lastRunRefused().c_str());
}

// A fresh window, seeded from the clock, plays the recorded game line for
// line, though the player presses keys and clicks all the while; and
// records the very same run again.
void RunRecordTest::aRecordPlaysBackTheSameGame()
{
    const PlayedBack back = playBack(record_, {"+left", "+enter", "click:Command2", "-right"});
    QCOMPARE(QString::fromStdString(back.refusal), QString());
    QVERIFY(back.mismatch);
    QCOMPARE(QString::fromStdString(*back.mismatch), QString());
    QCOMPARE(back.lines.size(), game_.lines.size());
    for (std::size_t i = 0; i < back.lines.size(); ++i)
        QCOMPARE(QString::fromStdString(back.lines[i]), QString::fromStdString(game_.lines[i]));
    QVERIFY(back.recordedAgain);
    QVERIFY(*back.recordedAgain == record_);
}

void RunRecordTest::aChangedRecordIsRefusedOrTold_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("told");
    QTest::newRow("another score") << 0 << ""
                                   << "with score";
    QTest::newRow("a tick longer") << 1 << ""
                                   << "with score";
    QTest::newRow("a tick shorter") << 2 << ""
                                    << "went on past tick";
    QTest::newRow("other rules") << 3 << "rules 1"
                                 << "";
    QTest::newRow("a sprite no game shows") << 4 << "carries over"
                                            << "";
    QTest::newRow("inputs after the end") << 5 << "order of its ticks"
                                          << "";
}

void RunRecordTest::aChangedRecordIsRefusedOrTold()
{
    QFETCH(int, change);
    QFETCH(QString, refused);
    QFETCH(QString, told);
    platform::RunRecord record = record_;
    switch (change) {
    case 0:
        record.score += 1;
        break;
    case 1:
        record.ticks += 1;
        break;
    case 2:
        record.ticks -= 1;
        break;
    case 3:
        record.rules += 1;
        break;
    case 4:
        record.carried[2] = Form1::Body;
        break;
    case 5:
        record.inputs.back().tick = record.ticks;
        break;
    }
    const PlayedBack back = playBack(record);
    if (!refused.isEmpty()) {
        QVERIFY2(back.refusal.find(refused.toStdString()) != std::string::npos,
                 back.refusal.c_str());
        QVERIFY(!back.mismatch);
        return;
    }
    QCOMPARE(QString::fromStdString(back.refusal), QString());
    QVERIFY(back.mismatch);
    QVERIFY2(back.mismatch->find(told.toStdString()) != std::string::npos, back.mismatch->c_str());
}

// A game abandoned by the window's reset (a replay ended by the viewer, or
// given way to another run) has no end: the playback stops with no word and
// the player's input comes through again, nothing is recorded of it, and
// the next game is recorded from its own START.
void RunRecordTest::anAbandonedGameLeavesNoRecordAndEndsThePlayback()
{
    RecordedWindow window;
    platform::RunPlayback playback(window.race, window.input);
    bool told = false;
    playback.onEnded = [&](const platform::RunReason&) { told = true; };
    QCOMPARE(QString::fromStdString(playback.play(record_).text()), QString());
    for (int i = 0; i < 5; ++i)
        window.form.timer(window.form.Timer1);
    window.race.abandon();
    QVERIFY(!playback.playing());
    QVERIFY(!told);
    QVERIFY(!window.input.refused());
    QCOMPARE(window.form.Timer1.Interval(), 0);
    QVERIFY(window.rules.inSight(window.form.Command1));
    QVERIFY(!window.recorder.recording());
    QVERIFY(!window.recorder.lastRun());

    window.steps({"click:Command1", "+left"});
    window.tickToTheEnd(0);
    const std::optional<platform::RunRecord>& run = window.recorder.lastRun();
    QVERIFY(run);
    QCOMPARE(run->inputs.size(), std::size_t(1));
    QVERIFY((run->inputs.front() == RunInput{0, Kind::KeyDown, Key::Left, 0, false}));
    QCOMPARE(run->ticks, std::uint32_t(window.endedOn));
}

// The lines that refuse a run of other rules and tell a run that ended
// otherwise, word for word, as the player reads them.
void RunRecordTest::aRunOfOtherRulesOrAnotherEndIsSaidSo()
{
    platform::RunRecord run;
    run.rules = 1;
    run.ticks = 3750;
    run.score = 37;
    QVERIFY(platform::runRulesError(run, 1).empty());
    QVERIFY(platform::runEndError(run, 3750, 37).empty());
    run.rules = 2;
    QCOMPARE(QString::fromStdString(platform::runRulesError(run, 1).text()),
             QStringLiteral("the run was made by race rules 2, and this game plays rules 1: it "
                            "cannot be played here"));
    QCOMPARE(
        QString::fromStdString(platform::runEndError(run, 3749, 37).text()),
        QStringLiteral("the run played out otherwise than it was recorded: it ended after "
                       "3749 ticks with score 37, where its code says 3750 ticks and score 37"));
    QVERIFY(!platform::runEndError(run, 3750, 36).empty());
}

// What the window's Ctrl+C copies, the page's link holds and the replay's
// lastrun writes: nothing until a game has ended, and nothing, with why,
// for a game whose draws do not follow from its seed; else the code of the
// last game that ended, alone or after the page's address and "#run=".
void RunRecordTest::aSessionGivesTheLastRunAsACodeOrALink()
{
    const std::uint64_t seed = 7;
    SessionWindow window(&seed);
    QVERIFY(!window.runs.lastRunCode());
    QVERIFY(!window.runs.lastRunLink());
    QCOMPARE(QString::fromStdString(window.runs.lastRunMissing()), "no game has ended yet");

    window.steps({"+right", "click:Command1"});
    window.tickToTheEnd();
    const std::optional<std::string> code = window.runs.lastRunCode();
    QVERIFY(code);
    QCOMPARE(QString::fromStdString(window.runs.lastRunMissing()), QString());
    QVERIFY(platform::decodeRun(*code).record == *window.runs.recorder().lastRun());
    QCOMPARE(window.runs.lastRunLink(), code);
    window.runs.setPageUrl("https://example.org/zanvik/");
    QCOMPARE(QString::fromStdString(*window.runs.lastRunLink()),
             QString::fromStdString("https://example.org/zanvik/#run=" + *code));

    window.box.shown.clear();
    window.form.random().queue(0.5);
    window.step("click:Command1");
    window.tickToTheEnd();
    QVERIFY(!window.runs.lastRunCode());
    QVERIFY(!window.runs.lastRunLink());
    const std::string missing = window.runs.lastRunMissing();
    QVERIFY2(missing.rfind("the last game has no run code: ", 0) == 0 &&
                 missing.find("queued") != std::string::npos,
             missing.c_str());

    // A game of more inputs than the longest code holds: a player who taps
    // the arrows as fast as keys go, all before the race's first tick.
    window.box.shown.clear();
    window.step("click:Command1");
    for (int tap = 0; tap < 200'000; ++tap)
        window.steps({tap % 2 ? "+left" : "+right", tap % 2 ? "-left" : "-right"});
    window.tickToTheEnd();
    QVERIFY(window.runs.recorder().lastRun());
    QVERIFY(!window.runs.lastRunCode());
    QVERIFY(!window.runs.lastRunLink());
    QCOMPARE(QString::fromStdString(window.runs.lastRunMissing()),
             QStringLiteral("the last game has no run code: its inputs make a code longer "
                            "than 65536 characters"));
}

// A link sent to the player plays in a window of its own from its START,
// trace line for line the game that made it, with no word of a mismatch at
// its end; and that window's session records the very same run again.
void RunRecordTest::aSessionPlaysALinkAndRecordsItsGameAgain()
{
    const std::string link = "https://example.org/zanvik/" +
                             std::string(platform::runcode::LinkMark) +
                             platform::encodeRun(record_);
    SessionWindow window;
    QCOMPARE(QString::fromStdString(window.runs.play("https://example.org/#run=garbage!").text()),
             "the run code has '!' at character 8, and holds only A-Z a-z 0-9 - _");
    QVERIFY(!window.runs.playing());
    QVERIFY(!window.racing());

    QCOMPARE(QString::fromStdString(window.runs.play(link).text()), QString());
    QVERIFY(window.runs.playing());
    QVERIFY(window.runs.played() == record_);
    window.lines.clear();
    window.steps({"+left", "click:Command2"});
    window.tickToTheEnd();
    QCOMPARE(window.told, std::vector<std::string>{""});
    QVERIFY(!window.runs.playing());
    QCOMPARE(window.lines.size(), game_.lines.size());
    for (std::size_t i = 0; i < window.lines.size(); ++i)
        QCOMPARE(QString::fromStdString(window.lines[i]), QString::fromStdString(game_.lines[i]));
    QCOMPARE(window.runs.lastRunCode(), std::optional(platform::encodeRun(record_)));
}

// The desktop's --watch and the replay's play start a run on the title
// screen alone; the page, asked to play a link, leaves the race under way
// for it. A run stopped leaves the window on its title screen, the player's
// again, with no word of its end.
void RunRecordTest::aSessionGivesWayToALinkOnlyWhenAsked()
{
    const std::string code = platform::encodeRun(record_);
    SessionWindow window;
    window.steps({"click:Command1", "tick", "+left"});
    QCOMPARE(QString::fromStdString(window.runs.play(code).text()),
             "the window is not on its title screen");
    QVERIFY(window.racing());
    QVERIFY(!window.runs.playing());

    QCOMPARE(
        QString::fromStdString(window.runs.play(code, platform::RunSession::GiveWay::Yes).text()),
        QString());
    QVERIFY(window.runs.playing());
    QVERIFY(window.input.refused());
    for (int i = 0; i < 5; ++i)
        window.form.timer(window.form.Timer1);
    QVERIFY(window.runs.stopPlaying());
    QVERIFY(!window.runs.playing());
    QVERIFY(!window.input.refused());
    QVERIFY(!window.racing());
    QVERIFY(window.rules.inSight(window.form.Command1));
    QVERIFY(window.told.empty());
    QVERIFY(!window.runs.stopPlaying());
    // Neither the abandoned race nor the stopped run is a run to send.
    QVERIFY(!window.runs.lastRunCode());
}

QTEST_GUILESS_MAIN(RunRecordTest)
#include "RunRecordTest.moc"
