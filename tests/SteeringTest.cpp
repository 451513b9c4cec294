// The arrow keys: the last key event decides the steering and the car's
// sprite, in every state of the game, and nothing remembers held keys.
#include "platform/input/KeyCode.h"
#include "tests/support/RaceFixture.h"

#include <QTest>

namespace {

namespace Key = platform::KeyCode;

// The Shift argument's bits.
constexpr int ShiftBit = 1;
constexpr int CtrlBit = 2;
constexpr int AltBit = 4;

// One key event to replay: down picks keyDown or keyUp, and code and shift are passed on as its
// arguments.
struct KeyEvent {
    bool down;
    int code;
    int shift;
};

KeyEvent down(int code, int shift = 0)
{
    return {true, code, shift};
}

KeyEvent up(int code, int shift = 0)
{
    return {false, code, shift};
}

} // namespace

// QTest columns hold their values as QVariant, so the vector is declared as a metatype. The macro
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(std::vector<KeyEvent>)

class SteeringTest : public QObject {
    Q_OBJECT
private slots:
    void lastKeyEventDecides_data();
    void lastKeyEventDecides();
    void keysSteerUnderThePanelAndOnTheTitleScreen();
};

// Each row gives the events in order, the steer they must leave (-100, 0 or 100) and the index in
// mycar of the picture the body must then show.
void SteeringTest::lastKeyEventDecides_data()
{
    QTest::addColumn<std::vector<KeyEvent>>("events");
    QTest::addColumn<double>("steer");
    QTest::addColumn<int>("sprite");
    using E = std::vector<KeyEvent>;
    const int straight = Form1::GoingStraight, left = Form1::SteeringLeft,
              right = Form1::SteeringRight;
    QTest::newRow("no key yet") << E{} << 0.0 << straight;
    QTest::newRow("Left") << E{down(Key::Left)} << -100.0 << left;
    QTest::newRow("Right") << E{down(Key::Right)} << 100.0 << right;
    // Each press sets the value afresh: three presses of Left leave -100, not -300.
    QTest::newRow("repeats never add up")
        << E{down(Key::Left), down(Key::Left), down(Key::Left)} << -100.0 << left;
    QTest::newRow("Shift+Left steers as Left") << E{down(Key::Left, ShiftBit)} << -100.0 << left;
    QTest::newRow("Ctrl+Alt+Right steers as Right")
        << E{down(Key::Right, CtrlBit | AltBit)} << 100.0 << right;
    QTest::newRow("Left then Right") << E{down(Key::Left), down(Key::Right)} << 100.0 << right;
    // The release gives 0, not the -100 of the key still down; Left steers again only on its next
    // down event, as the next row shows.
    QTest::newRow("Right released, Left still held")
        << E{down(Key::Left), down(Key::Right), up(Key::Right)} << 0.0 << straight;
    QTest::newRow("Left again after that")
        << E{down(Key::Left), down(Key::Right), up(Key::Right), down(Key::Left)} << -100.0 << left;
    QTest::newRow("other keys down change nothing")
        << E{down(Key::Left), down(Key::Up),    down(Key::Down),
             down(Key::A),    down(Key::Enter), down(Key::Shift, ShiftBit)}
        << -100.0 << left;
    QTest::newRow("Shift's release centres")
        << E{down(Key::Right), down(Key::Shift, ShiftBit), up(Key::Shift)} << 0.0 << straight;
    // Z was never pressed, yet its release takes steer from 100 back to 0.
    QTest::newRow("any release centres") << E{down(Key::Right), up('Z')} << 0.0 << straight;
}

void SteeringTest::lastKeyEventDecides()
{
    QFETCH(std::vector<KeyEvent>, events);
    QFETCH(double, steer);
    QFETCH(int, sprite);
    // A new Race for each row, so no steering carries over. It is never started or ticked, which
    // is why carx can be checked against 2000 below.
    Race race;
    for (const KeyEvent& e : events)
        QVERIFY(e.down ? race.form.keyDown(e.code, e.shift) : race.form.keyUp(e.code, e.shift));
    QCOMPARE(race.form.steer, steer);
    // Sprites are compared by picture: the body must show the same one as the mycar element that
    // the row names.
    QVERIFY(race.form.mycar[Form1::Body].Picture() == race.form.mycar[sprite].Picture());
    // The keys only set what the next tick reads: nothing moves.
    QCOMPARE(race.form.carx, 2000.0);
    QCOMPARE(race.form.mycar[Form1::Body].Left(), 2000.0);
}

void SteeringTest::keysSteerUnderThePanelAndOnTheTitleScreen()
{
    Race race;
    race.form.click(race.form.Command2);
    QVERIFY(race.form.Picture2.Visible());
    race.form.keyDown(Key::Right, 0);
    QCOMPARE(race.form.steer, 100.0);
    // The steering set under the panel is the first tick's, once 戻る has
    // closed it: under it Enter starts no race.
    QVERIFY(!race.form.pressDefault());
    race.form.click(race.form.Command3);
    // This press starts the race, so the tick below runs and adds the steer kept from the panel:
    // 2000 + 100 = 2100.
    QVERIFY(race.form.pressDefault());
    race.tick();
    QCOMPARE(race.form.carx, 2100.0);
}

QTEST_APPLESS_MAIN(SteeringTest)
#include "SteeringTest.moc"
