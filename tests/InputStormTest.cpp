// A player mashing everything at once: a seeded storm of tens of thousands of
// key downs, repeats and ups of any key, clicks anywhere in the window, ticks,
// dismissals of the GAME OVER box and the how-to-play panel opened and closed,
// against the real window. The storm goes on inside the box's own event loop
// while a game over holds the tick there. After every step the rules hold:
// carx within 0 to 4000, steer -100, 0 or 100 with its sprite, Interval 0 or
// 1, at most one message box and no tick while it is open, the title buttons
// shown exactly when the timer is off, the screen showing what the form has,
// and no event procedure re-entered. A failure names the seed and the step and
// writes the steps so far as a script for zanvik-replay.
//
// ZANVIK_STORM_SEED=N runs that seed alone; ZANVIK_STORM_STEPS=N sets the
// number of steps in each storm.
#include "tests/support/ScreenFixture.h"
#include "tests/support/Storm.h"
#include "tests/support/WatchedForm.h"

namespace {

// The game's window as the game shows it, its random source seeded so that a
// seed plays the same storm every time. The storm holds the window's own
// timer back: its ticks are the only ones.
struct StormWindow {
    WatchedForm form;
    std::unique_ptr<qtbackend::QtFormWindow> window;

    StormWindow(qtbackend::QtRuntime& runtime, std::uint64_t seed) : window(runtime.attach(form))
    {
        form.random().fixSeed(seed);
        form.load();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the window never showed");
    }
};

long stormSteps()
{
    const QByteArray steps = qgetenv("ZANVIK_STORM_STEPS");
    return steps.isEmpty() ? 12000 : steps.toLong();
}

} // namespace

class InputStormTest : public QObject {
    Q_OBJECT
public:
    explicit InputStormTest(qtbackend::QtRuntime& runtime) : runtime_(runtime) {}

private slots:
    // The box opens many times in a storm, and each time Qt notes its size hints.
    void initTestCase() { qtbackend::QtRuntime::quietSizeHintNotes(); }
    void rulesHoldThroughTheStorm_data();
    void rulesHoldThroughTheStorm();

private:
    qtbackend::QtRuntime& runtime_;
};

void InputStormTest::rulesHoldThroughTheStorm_data()
{
    QTest::addColumn<quint64>("seed");
    const QByteArray chosen = qgetenv("ZANVIK_STORM_SEED");
    if (!chosen.isEmpty()) {
        QTest::newRow(("seed " + chosen).constData()) << chosen.toULongLong();
        return;
    }
    for (quint64 seed : {1u, 2u, 3u})
        QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed;
}

void InputStormTest::rulesHoldThroughTheStorm()
{
    QFETCH(quint64, seed);
    StormWindow screen(runtime_, seed);
    Storm storm(screen.form, *screen.window, seed, stormSteps());
    const std::string failure = storm.run();
    QVERIFY2(failure.empty(), failure.c_str());
    const Storm::Reach& reach = storm.reach();
    qInfo("%ld events: %ld ticks ran, %ld held back by the box; %d games, %d game overs, "
          "the panel opened %d times",
          reach.events, reach.ticksRun, reach.ticksHeldBack, reach.gamesStarted, reach.gameOvers,
          reach.panelOpened);
    // A storm that never reached a game over or the panel proved little.
    QVERIFY(reach.gameOvers > 0);
    QVERIFY(reach.ticksHeldBack > 0);
    QVERIFY(reach.panelOpened > 0);
}

ZANVIK_SCREEN_TEST_MAIN(InputStormTest)
#include "InputStormTest.moc"
