// Today's course: every reset seeds the race from the day that the
// platform's calendar gives at that reset (in UTC), so every player gets the
// same course that day on the desktop and the page alike. A day's seed is
// its date as one number; a text that names no real day is no day. The day
// reaches the seed and the whole course (every draw, the bends and the
// enemy) whatever the player steers; a window left open past midnight has
// the new day's course from its next game; and a run made on a day's course
// is an ordinary run, played back in a window that knows no day.
#include "game/Form1.h"
#include "game/RaceRun.h"
#include "platform/forms/CalendarDay.h"
#include "platform/forms/RandomSource.h"
#include "platform/input/KeyCode.h"
#include "platform/input/WindowInput.h"
#include "platform/runs/RunSession.h"
#include "tests/support/WatchedBox.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::CalendarDay;

constexpr int LongestGame = 100000;

// Whether two games drew alike for as long as both lasted, at least a draw.
bool drewAlike(const std::vector<double>& one, const std::vector<double>& other)
{
    const std::size_t both = std::min(one.size(), other.size());
    return both > 0 && std::equal(one.begin(), one.begin() + long(both), other.begin());
}

// The game's window with no screen, its runs owned as a backend owns them;
// with a day, its calendar gives that day (which a test may move on).
struct DayWindow {
    std::optional<CalendarDay> day;
    Form1 form;
    WatchedBox box;
    platform::WindowInput input{form};
    RaceRun race{form};
    platform::RunSession runs{race, input};
    std::vector<double> draws;
    std::vector<std::string> told;

    explicit DayWindow(std::optional<CalendarDay> today) : day(today)
    {
        if (day)
            platform::seedFromCalendar(form.random(), [this] { return *day; });
        form.random().onDraw = [this](double draw) { draws.push_back(draw); };
        runs.onPlayed = [this](const platform::RunReason& mismatch) {
            told.push_back(mismatch.text());
        };
        form.setMessageBox(&box);
        form.load();
    }

    // A game from START to its box with the key held all the while (0 for
    // none): the draws it took. A tick may run first, here or in the middle.
    std::vector<double> play(int key, const std::function<void()>& midway = {})
    {
        draws.clear();
        const std::size_t boxes = box.shown.size();
        input.click(form.Command1);
        if (key)
            input.keyDown(key, 0, false, nullptr);
        for (int ran = 0; box.shown.size() == boxes && ran < LongestGame; ++ran) {
            if (ran == 10 && midway)
                midway();
            form.timer(form.Timer1);
        }
        if (key)
            input.keyUp(key, 0, false, nullptr);
        return draws;
    }
};

} // namespace

class TodaysCourseTest : public QObject {
    Q_OBJECT

private slots:
    void aDayIsReadOnlyAsARealDate_data();
    void aDayIsReadOnlyAsARealDate();
    void aDaysSeedIsItsDateAndFollowsTheCalendar();
    void theDayReachesEveryResetAndTheWholeCourse();
    void aRunOfTheDayPlaysBackWithNoCalendar();
};

// 0 for a text that names no day.
void TodaysCourseTest::aDayIsReadOnlyAsARealDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qulonglong>("seed");
    QTest::newRow("a day") << "2025-01-31" << 20250131ull;
    QTest::newRow("a year's last") << "2024-12-31" << 20241231ull;
    QTest::newRow("a year's first") << "2025-01-01" << 20250101ull;
    QTest::newRow("a leap day") << "2024-02-29" << 20240229ull;
    QTest::newRow("a leap day of a 400th year") << "2000-02-29" << 20000229ull;
    QTest::newRow("the first year") << "0001-01-01" << 10101ull;
    QTest::newRow("the last day") << "9999-12-31" << 99991231ull;
    QTest::newRow("no leap year") << "2023-02-29" << 0ull;
    QTest::newRow("a 100th year") << "2100-02-29" << 0ull;
    QTest::newRow("April 31") << "2025-04-31" << 0ull;
    QTest::newRow("month 13") << "2025-13-01" << 0ull;
    QTest::newRow("month 0") << "2025-00-10" << 0ull;
    QTest::newRow("day 0") << "2025-01-00" << 0ull;
    QTest::newRow("year 0") << "0000-01-01" << 0ull;
    QTest::newRow("short month") << "2025-1-31" << 0ull;
    QTest::newRow("a blank after") << "2025-01-31 " << 0ull;
    QTest::newRow("slashes") << "2025/01/31" << 0ull;
    QTest::newRow("a sign") << "+025-01-31" << 0ull;
    QTest::newRow("wide digits") << "２０２５-01-31" << 0ull;
    QTest::newRow("empty") << "" << 0ull;
}

void TodaysCourseTest::aDayIsReadOnlyAsARealDate()
{
    QFETCH(QString, text);
    QFETCH(qulonglong, seed);
    const std::optional<CalendarDay> day = CalendarDay::read(text.toStdString());
    QCOMPARE(day ? day->seed() : 0ull, seed);
    QVERIFY(!day || day->real());
}

// Across a month's and a year's end each next day has a seed of its own,
// larger than the day before; and each reset reads the calendar anew.
void TodaysCourseTest::aDaysSeedIsItsDateAndFollowsTheCalendar()
{
    const std::vector<CalendarDay> days = {{2024, 2, 28},  {2024, 2, 29}, {2024, 3, 1},
                                           {2024, 12, 31}, {2025, 1, 1},  {2025, 1, 2}};
    platform::RandomSource random;
    std::size_t asked = 0;
    platform::seedFromCalendar(random, [&] { return days[asked++]; });
    std::uint64_t before = 0;
    for (const CalendarDay& day : days) {
        QVERIFY(day.real());
        random.Randomize();
        QCOMPARE(random.seed(), day.seed());
        QVERIFY(random.seed() > before);
        before = random.seed();
    }
    QCOMPARE(asked, days.size());
}

// Two players on the same day steer their own ways and meet the same
// course, draw for draw, for as long as both last; another day is another
// course. The clock passes midnight during a game: the game goes on on its
// own course, and the next one is the new day's.
void TodaysCourseTest::theDayReachesEveryResetAndTheWholeCourse()
{
    DayWindow one({{2025, 1, 31}});
    QCOMPARE(one.form.random().seed(), 20250131ull);
    DayWindow other({{2025, 1, 31}});
    const std::vector<double> left = one.play(platform::KeyCode::Left, [&] {
        one.day = CalendarDay{2025, 2, 1};
    });
    const std::vector<double> right = other.play(platform::KeyCode::Right);
    QVERIFY(std::min(left.size(), right.size()) >= 3);
    QVERIFY(drewAlike(left, right));
    QCOMPARE(one.runs.recorder().lastRun()->seed, 20250131ull);

    DayWindow nextDay({{2025, 2, 1}});
    const std::vector<double> firstOfFebruary = nextDay.play(0);
    QVERIFY(firstOfFebruary.front() != left.front());
    QCOMPARE(one.form.random().seed(), 20250201ull);
    const std::vector<double> afterMidnight = one.play(0);
    QVERIFY(drewAlike(afterMidnight, firstOfFebruary));
}

// The day's run, sent to a player whose window has no day, plays to the
// same end with the same draws.
void TodaysCourseTest::aRunOfTheDayPlaysBackWithNoCalendar()
{
    DayWindow today({{2026, 3, 1}});
    const std::vector<double> played = today.play(platform::KeyCode::Left);
    const std::optional<std::string> code = today.runs.lastRunCode();
    QVERIFY(code);

    DayWindow anyDay(std::nullopt);
    QVERIFY(anyDay.form.random().seed() != 20260301ull);
    anyDay.draws.clear();
    QCOMPARE(QString::fromStdString(anyDay.runs.play(*code).text()), QString());
    for (int ran = 0; anyDay.box.shown.empty() && ran < LongestGame; ++ran)
        anyDay.form.timer(anyDay.form.Timer1);
    QCOMPARE(anyDay.told, std::vector<std::string>{""});
    QCOMPARE(anyDay.draws, played);
}

QTEST_GUILESS_MAIN(TodaysCourseTest)
#include "TodaysCourseTest.moc"
