// One tick of the race, and whole games of them: the score and its rounding,
// the boards' sweeps, the bends, the car's bounds, the enemy's passes, the
// collision band and the game over.
#include "platform/input/KeyCode.h"
#include "tests/support/RaceFixture.h"

#include <QTest>

#include <map>

namespace {

namespace Key = platform::KeyCode;

// Whether the enemy is as deep as the collision band, wherever it is sideways.
bool inBandDepth(const Form1& f)
{
    return f.enemyy > Form1::CollisionTop && f.enemyy < Form1::CollisionBottom;
}

} // namespace

class TickTest : public QObject {
    Q_OBJECT
private slots:
    void firstTickOfTheFirstGame();
    void boardsSweepOutwards_data();
    void boardsSweepOutwards();
    void bendsComeEveryHundredTicks();
    void scoreFigureComesOnItsTick_data();
    void scoreFigureComesOnItsTick();
    void carStaysWithinItsBounds_data();
    void carStaysWithinItsBounds();
    void enemyPasses_data();
    void enemyPasses();
    void enemyPassesEnd_data();
    void enemyPassesEnd();
    void firstGameWithNoKeysMissesTheFirstEnemy();
    void respawnDrawsTheEnemysDrift_data();
    void respawnDrawsTheEnemysDrift();
    void collisionBandIsStrict_data();
    void collisionBandIsStrict();
    void gameOverHoldsTicksBackThenResets();
};

void TickTest::firstTickOfTheFirstGame()
{
    Race race;
    race.start();
    QCOMPARE(race.tick(), 1);
    Form1& f = race.form;
    QCOMPARE(f.score, 0.01);
    QCOMPARE(f.cornertime, 0.01);
    QCOMPARE(race.bar(), std::string("SCORE 0"));
    QCOMPARE(f.Picture1.printed().back().x, 100.0);
    QCOMPARE(f.Picture1.printed().back().y, 100.0);
    const struct {
        platform::Image& board;
        double left;
    } boards[] = {{f.hboard, 770}, {f.mboard, 3500}};
    for (const auto& b : boards) {
        QCOMPARE(b.board.Left(), b.left);
        QCOMPARE(b.board.Top(), 700.0);
        QCOMPARE(b.board.Width(), 120.0);
        QCOMPARE(b.board.Height(), 120.0);
    }
    QCOMPARE(f.frame, 5.0);
    QVERIFY(f.mycar[Form1::WheelStrip].Picture() == f.mycar[Form1::WheelFrameB].Picture());
    QCOMPARE(f.mycar[Form1::Body].Left(), 2000.0);
    QCOMPARE(f.mycar[Form1::Body].Top(), 3000.0);
    QCOMPARE(f.mycar[Form1::WheelStrip].Left(), 2000.0);
    QCOMPARE(f.mycar[Form1::WheelStrip].Top(), 3120.0);
    QCOMPARE(f.enemy[0].Width(), 500.0 / 6);
    QCOMPARE(f.enemy[0].Height(), 50.0);
    QCOMPARE(f.enemy[0].Left(), 1970.0);
    QCOMPARE(f.enemy[0].Top(), 600.0);
    // The wheels turn on every tick.
    race.tick();
    QVERIFY(f.mycar[Form1::WheelStrip].Picture() == f.mycar[Form1::WheelFrameA].Picture());
    QVERIFY(race.draws.empty());
}

void TickTest::boardsSweepOutwards_data()
{
    QTest::addColumn<int>("sweep");
    QTest::addColumn<QList<double>>("hboardLefts");
    QTest::newRow("first sweep starts from 1150")
        << 0 << QList<double>{770, 390, 10, -370, -750, -1130, -1510};
    QTest::newRow("later sweeps start from 1200")
        << 1 << QList<double>{820, 440, 60, -320, -700, -1080, -1460};
    QTest::newRow("and so do all after")
        << 5 << QList<double>{820, 440, 60, -320, -700, -1080, -1460};
}

void TickTest::boardsSweepOutwards()
{
    QFETCH(int, sweep);
    QFETCH(QList<double>, hboardLefts);
    Race race;
    race.drawAlways(0.5, 10);
    race.start();
    race.tick(7 * sweep);
    const double mboardLefts[] = {3500, 3850, 4200, 4550, 4900, 5250, 5600};
    for (int i = 0; i < 7; ++i) {
        race.tick();
        const double top = 700.0 * (i + 1), size = (top + 500) / 10;
        QCOMPARE(race.form.hboard.Left(), hboardLefts[i]);
        QCOMPARE(race.form.mboard.Left(), mboardLefts[i]);
        QCOMPARE(race.form.hboard.Top(), top);
        QCOMPARE(race.form.mboard.Top(), top);
        QCOMPARE(race.form.hboard.Width(), size);
        QCOMPARE(race.form.mboard.Height(), size);
    }
    // The sweep's end: drawn at its last place, while the numbers start again.
    QCOMPARE(race.form.hboard.Top(), 4900.0);
    QCOMPARE(race.form.hboard.Width(), 540.0);
    QCOMPARE(race.form.hboardx, 1200.0);
    QCOMPARE(race.form.boardy, 0.0);
    QCOMPARE(race.form.mboardx, 3150.0);
}

void TickTest::bendsComeEveryHundredTicks()
{
    // A bend sets cornertime back to 0 within its tick; no other tick leaves it at 0.
    Race race;
    race.drawAlways(0.5, 20);
    race.form.keyDown(Key::Right, 0); // out of the straight-coming enemy's way
    race.start();
    std::vector<int> bends;
    for (int tick = 1; tick <= 301; ++tick) {
        race.tick();
        if (race.form.cornertime == 0)
            bends.push_back(tick);
    }
    QCOMPARE(bends, (std::vector<int>{100, 200, 300}));
}

namespace {

// The tick on which each score figure first shows, in a game that survives
// 4401 ticks.
const std::map<int, int>& firstTickOfFigure()
{
    static const std::map<int, int> firsts = [] {
        std::map<int, int> seen;
        Race race;
        race.drawAlways(0.5, 1000);
        race.form.keyDown(Key::Right, 0);
        race.start();
        for (int tick = 1; tick <= 4401; ++tick) {
            race.tick();
            const int figure = std::stoi(race.bar().substr(5));
            seen.emplace(figure, tick);
        }
        if (!race.box.shown.empty() || race.draws.size() >= 1000)
            seen.clear(); // the game ended or ran out of straight roads
        return seen;
    }();
    return firsts;
}

} // namespace

void TickTest::scoreFigureComesOnItsTick_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<int>("tick");
    const int rows[][2] = {{0, 1},     {1, 100},   {2, 200},   {3, 301},  {4, 401},
                           {17, 1701}, {18, 1800}, {43, 4300}, {44, 4401}};
    for (const auto& r : rows)
        QTest::addRow("SCORE %d on tick %d", r[0], r[1]) << r[0] << r[1];
}

void TickTest::scoreFigureComesOnItsTick()
{
    QFETCH(int, figure);
    QFETCH(int, tick);
    QCOMPARE(firstTickOfFigure().at(figure), tick);
}

void TickTest::carStaysWithinItsBounds_data()
{
    QTest::addColumn<int>("key"); // 0 for none
    QTest::addColumn<double>("drift");
    QTest::addColumn<QList<double>>("carxFromTick18"); // ticks 18 to 22
    const int right = Key::Right, left = Key::Left;
    QTest::newRow("held right") << right << 0.0 << QList<double>{3800, 3900, 4000, 3950, 3950};
    QTest::newRow("held left") << left << 0.0 << QList<double>{200, 100, 0, 0, 0};
    QTest::newRow("full bend's push") << 0 << 97.0 << QList<double>{3746, 3843, 3940, 3950, 3950};
    QTest::newRow("against the push")
        << left << 97.0 << QList<double>{1946, 1943, 1940, 1937, 1934};
    QTest::newRow("with the push") << right << 97.0 << QList<double>{3950, 3950, 3950, 3950, 3950};
    QTest::newRow("against a left push")
        << right << -97.0 << QList<double>{2054, 2057, 2060, 2063, 2066};
}

void TickTest::carStaysWithinItsBounds()
{
    QFETCH(int, key);
    QFETCH(double, drift);
    QFETCH(QList<double>, carxFromTick18);
    Race race;
    race.form.drift = drift; // as a bend would have left it
    if (key)
        race.form.keyDown(key, 0);
    race.start();
    race.tick(17);
    for (double expected : carxFromTick18) {
        race.tick();
        QCOMPARE(race.form.carx, expected);
        QCOMPARE(race.form.mycar[Form1::Body].Left(), expected);
        QCOMPARE(race.form.mycar[Form1::WheelStrip].Left(), expected);
    }
}

void TickTest::enemyPasses_data()
{
    // A pass is named by frame on its respawn tick, its first tick.
    QTest::addColumn<int>("frame");
    QTest::addColumn<QList<int>>("bandTicks"); // ticks of the pass inside the collision band
    QTest::addColumn<QList<double>>("bandDepths");
    QTest::addColumn<double>("lastBefore"); // the last depth before the band...
    QTest::addColumn<double>("firstAfter"); // ...and the first beyond it
    QTest::newRow("frame 45") << 45 << QList<int>{28, 29, 30} << QList<double>{2951, 3058, 3165}
                              << 2844.0 << 3272.0;
    QTest::newRow("frame 1000") << 1000 << QList<int>{15} << QList<double>{3005} << 2804.0
                                << 3206.0;
    QTest::newRow("frame 2556 jumps the band")
        << 2556 << QList<int>{} << QList<double>{} << 2844.0 << 3200.0;
    QTest::newRow("frame 2564 lands on its edge")
        << 2564 << QList<int>{} << QList<double>{} << 2850.0 << 3207.0;
    QTest::newRow("frame 3000") << 3000 << QList<int>{} << QList<double>{} << 2800.0 << 3200.0;
}

void TickTest::enemyPasses()
{
    QFETCH(int, frame);
    QFETCH(QList<int>, bandTicks);
    QFETCH(QList<double>, bandDepths);
    QFETCH(double, lastBefore);
    QFETCH(double, firstAfter);
    Race race;
    race.drawAlways(0.5, 1); // enemydrift 0: straight down at 2000
    race.start();
    Form1& f = race.form;
    f.frame = frame - 1;
    f.enemyy = 4501;
    // A pass that never enters the band cannot collide even with the car
    // right in its way; the others are watched from the side of the road.
    f.carx = bandTicks.isEmpty() ? 2000 : 0;
    QList<int> ticks;
    QList<double> depths, all;
    for (int tick = 1; tick == 1 || f.enemyy <= Form1::SweepEnd; ++tick) {
        race.tick();
        all << f.enemyy;
        if (inBandDepth(f)) {
            ticks << tick;
            depths << f.enemyy;
        }
    }
    QCOMPARE(ticks, bandTicks);
    QCOMPARE(depths, bandDepths);
    QVERIFY(all.contains(lastBefore) && all.contains(firstAfter));
    QCOMPARE(all.indexOf(firstAfter) - all.indexOf(lastBefore), int(bandTicks.size()) + 1);
    QVERIFY(race.box.shown.empty());
}

void TickTest::enemyPassesEnd_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("lastTick"); // the pass's last tick, beyond the sweep's end
    QTest::addColumn<double>("lastDepth");
    QTest::newRow("frame 45") << 45 << 43 << 4564.0;
    QTest::newRow("frame 1000") << 1000 << 23 << 4616.0;
}

// A pass ends on the first tick that takes the enemy beyond the sweep's end;
// the tick after it respawns the enemy.
void TickTest::enemyPassesEnd()
{
    QFETCH(int, frame);
    QFETCH(int, lastTick);
    QFETCH(double, lastDepth);
    Race race;
    race.drawAlways(0.5, 2);
    race.start();
    Form1& f = race.form;
    f.frame = frame - 1;
    f.enemyy = 4501;
    f.carx = 0; // watched from the side of the road
    race.tick(lastTick - 1);
    QVERIFY(f.enemyy <= Form1::SweepEnd);
    race.tick();
    QCOMPARE(f.enemyy, lastDepth);
    race.tick();
    QCOMPARE(race.draws.size(), std::size_t(2));
    QVERIFY(race.box.shown.empty());
}

void TickTest::firstGameWithNoKeysMissesTheFirstEnemy()
{
    Race race;
    race.start();
    std::vector<double> bandXs;
    for (int tick = 1; tick <= 40; ++tick) {
        race.tick();
        if (inBandDepth(race.form))
            bandXs.push_back(race.form.enemyx);
    }
    QCOMPARE(bandXs, (std::vector<double>{1280, 1250, 1220}));
    QCOMPARE(race.form.enemyy, 4580.0);
    QVERIFY(race.box.shown.empty());
    QVERIFY(race.draws.empty());
    race.form.random().queue(0.5);
    race.tick();
    QCOMPARE(race.draws.size(), std::size_t(1));
    QCOMPARE(race.form.enemyy, 104.0);
}

void TickTest::respawnDrawsTheEnemysDrift_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("curve");
    QTest::addColumn<double>("enemydrift");
    QTest::addColumn<double>("left");
    QTest::newRow("r 0") << 0.0 << 0.0 << -50.0 << 1950.0;
    QTest::newRow("largest r below 1") << 0x1.fffffffffffffp-1 << 0.0 << 49.0 << 2049.0;
    QTest::newRow("with a bend") << 0.25 << 2.0 << -25.0 << 2000.0 - 25 + 2 * 3;
}

void TickTest::respawnDrawsTheEnemysDrift()
{
    QFETCH(double, r);
    QFETCH(double, curve);
    QFETCH(double, enemydrift);
    QFETCH(double, left);
    Race race;
    race.start();
    race.form.frame = 99; // 100 on the respawn tick: it advances 110, and a bend adds curve × 3
    race.form.curve = curve;
    race.form.enemyy = 4501;
    race.form.random().queue(r);
    race.tick();
    QCOMPARE(race.form.enemydrift, enemydrift);
    QCOMPARE(race.form.enemy[0].Width(), 0.0);
    QCOMPARE(race.form.enemy[0].Height(), 0.0);
    QCOMPARE(race.form.enemy[0].Top(), 110.0);
    QCOMPARE(race.form.enemy[0].Left(), left);
}

void TickTest::collisionBandIsStrict_data()
{
    QTest::addColumn<double>("depth"); // enemyy after the tick
    QTest::addColumn<double>("side");  // enemyx - carx after the tick
    QTest::addColumn<bool>("collides");
    QTest::newRow("inside") << 3000.0 << 0.0 << true;
    QTest::newRow("depth exactly 2850") << 2850.0 << 0.0 << false;
    QTest::newRow("depth 2851") << 2851.0 << 0.0 << true;
    QTest::newRow("depth exactly 3200") << 3200.0 << 0.0 << false;
    QTest::newRow("depth 3199") << 3199.0 << 0.0 << true;
    QTest::newRow("exactly carx - 400") << 3000.0 << -400.0 << false;
    QTest::newRow("carx - 399") << 3000.0 << -399.0 << true;
    QTest::newRow("exactly carx + 400") << 3000.0 << 400.0 << false;
    QTest::newRow("carx + 399") << 3000.0 << 399.0 << true;
}

void TickTest::collisionBandIsStrict()
{
    QFETCH(double, depth);
    QFETCH(double, side);
    QFETCH(bool, collides);
    Race race;
    race.start();
    Form1& f = race.form;
    f.frame = 0; // 1 in the tick: the enemy advances exactly 100
    f.enemydrift = 0;
    f.carx = 2000;
    f.enemyx = 2000 + side;
    f.enemyy = depth - 100;
    race.tick();
    QCOMPARE(race.box.shown.size(), std::size_t(collides ? 1 : 0));
    QCOMPARE(f.Timer1.Interval(), collides ? 0 : 1);
}

void TickTest::gameOverHoldsTicksBackThenResets()
{
    Race race;
    Form1& f = race.form;
    race.start();
    f.score = 12.33;
    f.frame = 0;
    f.enemydrift = 0;
    f.enemyx = 2100;
    f.enemyy = 2900;
    f.keyDown(Key::Right, 0); // the car moves to 2100, right onto the enemy
    bool checked = false;
    race.box.onOpened = [&] {
        // The crash covers the car; the timer still runs, but no tick, key or
        // click reaches the game until the box is gone.
        QCOMPARE(f.crash.Left(), 2100.0);
        QCOMPARE(f.crash.Top(), 3000.0);
        QCOMPARE(f.Timer1.Interval(), 1);
        QCOMPARE(f.score, 12.34);
        QVERIFY(!f.timer(f.Timer1));
        QVERIFY(!f.keyUp(Key::Right, 0));
        QVERIFY(!f.click(f.Command1));
        QCOMPARE(f.frame, 1.0);
        checked = true;
    };
    QCOMPARE(race.tick(), 1);
    QVERIFY(checked);
    QCOMPARE(race.box.shown.size(), std::size_t(1));
    QCOMPARE(race.box.shown[0].prompt, std::string("SCORE 12"));
    QCOMPARE(race.box.shown[0].title, std::string("GAME OVER"));
    // Back in the title state; the release inside the box was lost.
    QCOMPARE(f.Timer1.Interval(), 0);
    QCOMPARE(f.score, 0.0);
    QCOMPARE(f.carx, 2000.0);
    QCOMPARE(f.crash.Top(), 6000.0);
    QVERIFY(f.Command1.Visible());
    QCOMPARE(f.steer, 100.0);
    QCOMPARE(race.tick(), 0);
    // The next game starts with the steering still held.
    race.box.onOpened = nullptr;
    race.start();
    race.tick();
    QCOMPARE(f.carx, 2100.0);
}

QTEST_APPLESS_MAIN(TickTest)
#include "TickTest.moc"
