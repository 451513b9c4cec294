// The arrow keys: the last key event decides the steering and the car's
// sprite, in every state of the game, and nothing remembers held keys.
#include "RaceFixture.h"

#include <QTest>

namespace {

enum Sprite { Straight = 1, Right = 2, Left = 3 };

// A key event: positive code for a key down, negative for its release.
struct KeyEvent {
    int code;
    int shift;
};

} // namespace

Q_DECLARE_METATYPE(std::vector<KeyEvent>)

class SteeringTest : public QObject {
    Q_OBJECT
private slots:
    void lastKeyEventDecides_data();
    void lastKeyEventDecides();
    void keysSteerUnderThePanelAndOnTheTitleScreen();
};

void SteeringTest::lastKeyEventDecides_data()
{
    QTest::addColumn<std::vector<KeyEvent>>("events");
    QTest::addColumn<double>("steer");
    QTest::addColumn<int>("sprite");
    using E = std::vector<KeyEvent>;
    QTest::newRow("no key yet") << E{} << 0.0 << int(Straight);
    QTest::newRow("Left") << E{{37, 0}} << -100.0 << int(Left);
    QTest::newRow("Right") << E{{39, 0}} << 100.0 << int(Right);
    QTest::newRow("repeats never add up") << E{{37, 0}, {37, 0}, {37, 0}} << -100.0 << int(Left);
    QTest::newRow("Shift+Left steers as Left") << E{{37, 1}} << -100.0 << int(Left);
    QTest::newRow("Ctrl+Alt+Right steers as Right") << E{{39, 6}} << 100.0 << int(Right);
    QTest::newRow("Left then Right") << E{{37, 0}, {39, 0}} << 100.0 << int(Right);
    QTest::newRow("Right released, Left still held")
        << E{{37, 0}, {39, 0}, {-39, 0}} << 0.0 << int(Straight);
    QTest::newRow("Left again after that")
        << E{{37, 0}, {39, 0}, {-39, 0}, {37, 0}} << -100.0 << int(Left);
    QTest::newRow("other keys down change nothing")
        << E{{37, 0}, {38, 0}, {40, 0}, {65, 0}, {13, 0}, {16, 1}} << -100.0 << int(Left);
    QTest::newRow("Shift's release centres")
        << E{{39, 0}, {16, 1}, {-16, 0}} << 0.0 << int(Straight);
    QTest::newRow("any release centres") << E{{39, 0}, {-90, 0}} << 0.0 << int(Straight);
}

void SteeringTest::lastKeyEventDecides()
{
    QFETCH(std::vector<KeyEvent>, events);
    QFETCH(double, steer);
    QFETCH(int, sprite);
    Race race;
    for (const KeyEvent& e : events)
        QVERIFY(e.code > 0 ? race.form.keyDown(e.code, e.shift)
                           : race.form.keyUp(-e.code, e.shift));
    QCOMPARE(race.form.steer, steer);
    QVERIFY(race.form.mycar[0].Picture() == race.form.mycar[sprite].Picture());
    // The keys only set what the next tick reads: nothing moves.
    QCOMPARE(race.form.carx, 2000.0);
    QCOMPARE(race.form.mycar[0].Left(), 2000.0);
}

void SteeringTest::keysSteerUnderThePanelAndOnTheTitleScreen()
{
    Race race;
    race.form.click(race.form.Command2);
    QVERIFY(race.form.Picture2.Visible());
    race.form.keyDown(39, 0);
    QCOMPARE(race.form.steer, 100.0);
    // The title screen's steering is the first tick's.
    race.form.pressDefault();
    race.tick();
    QCOMPARE(race.form.carx, 2100.0);
}

QTEST_APPLESS_MAIN(SteeringTest)
#include "SteeringTest.moc"
