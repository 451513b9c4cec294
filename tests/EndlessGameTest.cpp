// A game a player leaves running: a million ticks in one game, the car held
// against the left edge and every draw sending the enemy down the right half
// of the road, so that it never comes near. The numbers must stay exact to the
// last tick, and the memory must not grow between the hundred-thousandth tick
// and the millionth.
#include "platform/input/KeyCode.h"
#include "tests/support/ScreenFixture.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include <unistd.h>

namespace {

constexpr long Ticks = 1'000'000;
constexpr long FirstMeasure = 100'000;
// Room for the allocator's own rounding. The smallest leak, one 32-byte block
// with malloc's bookkeeping, would grow the game by 27 MiB if it came every
// tick, and by more than this if it came every fiftieth.
constexpr long Tolerance = 512L << 10;

// AddressSanitizer holds freed memory back in quarantine, so that resident
// memory grows with the game's churn; there its leak check stands in. GCC
// says it builds with it one way, Clang another.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool FreesQuarantined = true;
#elif defined(__has_feature)
constexpr bool FreesQuarantined = __has_feature(address_sanitizer);
#else
constexpr bool FreesQuarantined = false;
#endif

long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Draws in [0.5, 1): a bend of 0, 1 or 2, which turns the enemy right or not
// at all, and an enemy drift of 0 to 49, so that the enemy only ever moves
// right of the middle, far from a car at the left edge.
class RightHalfDraws {
public:
    explicit RightHalfDraws(std::uint64_t seed) : generator_(seed) {}
    double operator()() { return 0.5 + static_cast<double>(generator_() >> 11) * 0x1.0p-54; }

private:
    std::mt19937_64 generator_;
};

// What the numbers must read after tick t of a game, worked out apart from
// the game: score a running sum of 0.01, the bend clock the same sum over the
// ticks since the last hundredth, the boards on a sweep of seven.
struct Expected {
    double score = 0;
    std::array<double, 100> bendClock{};

    Expected()
    {
        for (std::size_t k = 1; k < bendClock.size(); ++k)
            bendClock[k] = bendClock[k - 1] + 0.01;
    }
};

std::string mismatch(const Form1& f, long t, const Expected& e)
{
    auto say = [t](auto... parts) {
        std::ostringstream out;
        out.precision(17);
        out << "tick " << t << ": ";
        (out << ... << parts);
        return out.str();
    };
    if (f.frame != 4.0 + static_cast<double>(t))
        return say("frame ", f.frame); // also where a tick did not run
    if (f.score != e.score)
        return say("score ", f.score, ", expected ", e.score);
    if (f.cornertime != e.bendClock[static_cast<std::size_t>(t % 100)])
        return say("cornertime ", f.cornertime, ": a bend must come on every 100th tick");
    if (f.boardy != 700.0 * static_cast<double>(t % 7))
        return say("boardy ", f.boardy);
    if (t >= 20 && f.carx != 0)
        return say("carx ", f.carx);
    if (f.Timer1.Interval() != 1)
        return say("the game ended");
    return {};
}

} // namespace

class EndlessGameTest : public QObject {
    Q_OBJECT
public:
    explicit EndlessGameTest(qtbackend::QtRuntime& runtime) : runtime_(runtime) {}

private slots:
    void millionTicksStayExactAndMemoryStaysFlat_data();
    void millionTicksStayExactAndMemoryStaysFlat();

private:
    qtbackend::QtRuntime& runtime_;
};

void EndlessGameTest::millionTicksStayExactAndMemoryStaysFlat_data()
{
    QTest::addColumn<bool>("onScreen");
    QTest::newRow("no window") << false;
    QTest::newRow("on screen, repainted every 100 ticks") << true;
}

void EndlessGameTest::millionTicksStayExactAndMemoryStaysFlat()
{
    QFETCH(bool, onScreen);
    std::optional<Race> race;
    std::optional<Screen> screen;
    if (onScreen) {
        screen.emplace(runtime_);
        // The window's own timer is held back: the test's ticks are the only ones.
        screen->probe.holdTimers(true);
    } else {
        race.emplace();
    }
    Form1& f = onScreen ? screen->form : race->form;
    // A game over would answer at once and fail the test, not hang it in a box.
    WatchedBox box;
    f.setMessageBox(&box);
    RightHalfDraws draws(20240611);
    // Always one draw waiting: each one taken queues the next.
    f.random().onDraw = [&](double) { f.random().queue(draws()); };
    f.random().queue(draws());
    f.keyDown(platform::KeyCode::Left, 0);
    f.click(f.Command1);

    Expected expected;
    long residentEarly = 0;
    for (long t = 1; t <= Ticks; ++t) {
        onScreen ? screen->probe.tick(f.Timer1) : f.timer(f.Timer1);
        if (onScreen && t % 100 == 0)
            QCoreApplication::processEvents();
        expected.score += 0.01;
        const std::string wrong = mismatch(f, t, expected);
        QVERIFY2(wrong.empty(), wrong.c_str());
        if (t == FirstMeasure)
            residentEarly = residentBytes();
    }
    QVERIFY(box.shown.empty());
    const std::string bar =
        "SCORE " + std::to_string(static_cast<long>(std::floor(expected.score)));
    QCOMPARE(f.Picture1.printed().back().text, bar);
    QVERIFY(f.mycar[Form1::WheelStrip].Picture() ==
            f.mycar[Form1::WheelFrameA].Picture()); // frame 1000004 is even

    const long residentLate = residentBytes();
    qInfo("resident memory: %ld KiB after %ld ticks, %ld KiB after %ld", residentEarly / 1024,
          FirstMeasure, residentLate / 1024, Ticks);
    if (!FreesQuarantined)
        QVERIFY2(residentLate - residentEarly < Tolerance,
                 qPrintable(QString("grew by %1 KiB").arg((residentLate - residentEarly) / 1024)));
}

ZANVIK_SCREEN_TEST_MAIN(EndlessGameTest)
#include "EndlessGameTest.moc"
