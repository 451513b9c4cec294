// The reset that brings the window to its title state, the layout it starts
// from, and START.
#include "game/RaceFields.h"
#include "game/pictures/Pictures.h"
#include "platform/input/KeyCode.h"
#include "tests/support/RaceFixture.h"

#include <QTest>

#include <algorithm>

namespace {

// Everything a player could see or the next tick could read.
std::string snapshot(Form1& form)
{
    std::string out;
    for (const RaceField& field : RaceFields)
        out += QString::asprintf("%s %g ", field.name, form.*field.member).toStdString();
    out += "|";
    for (platform::Control* c : form.controls())
        out += QString::asprintf("%s %g %g %g %g %d;", c->Name().c_str(), c->Left(), c->Top(),
                                 c->Width(), c->Height(), c->Visible())
                   .toStdString();
    return out + form.Picture().id();
}

} // namespace

class ResetTest : public QObject {
    Q_OBJECT
private slots:
    void layoutCreatesEveryControlVisible();
    void layoutHoldsTheSharedPictures();
    void stackingDecidesTheOverlaps_data();
    void stackingDecidesTheOverlaps();
    void startupResetSetsTheNumbers();
    void startupResetShowsTheTitleState();
    void resetLeavesCurveSteerBoardsAndBar();
    void resetTwiceEqualsOnce();
    void startArmsTheTimerAndHidesTheTitleButtons();
};

// Every control's place, size, picture and place in the stacking order are
// pinned by the controls lines of the replay fixtures (first-game.jsonl shows
// the window as it first comes up); here, what those places must make true.
void ResetTest::layoutCreatesEveryControlVisible()
{
    Form1 form;
    QCOMPARE(form.controls().size(), std::size_t(20));
    for (const platform::Control* c : form.controls())
        QVERIFY2(c->Visible(), c->Name().c_str());
    QVERIFY(form.Command3.Container() == &form.Picture2);
}

// Copying a picture from a holder shows the identical image only if every
// control holds the one picture of its kind.
void ResetTest::layoutHoldsTheSharedPictures()
{
    Form1 form;
    std::vector<platform::Picture> held = {form.Picture(), form.Icon()};
    for (platform::Control* c : form.controls()) {
        if (c->kind() == platform::Control::Kind::Image)
            held.push_back(static_cast<platform::Image&>(*c).Picture());
        if (c->kind() == platform::Control::Kind::PictureBox)
            held.push_back(static_cast<platform::PictureBox&>(*c).Picture());
    }
    int pictures = 0;
    for (const platform::Picture& picture : held) {
        if (picture.isNull())
            continue;
        ++pictures;
        QVERIFY2(picture == pictures::byId(picture.id()), picture.id().c_str());
    }
    QCOMPARE(pictures, 16); // the window's road and icon, and the fourteen controls with a picture
}

void ResetTest::stackingDecidesTheOverlaps_data()
{
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::newRow("the panel covers 遊び方") << "Picture2"
                                             << "Command2";
    QTest::newRow("the panel covers START") << "Picture2"
                                            << "Command1";
    QTest::newRow("the enemy over the car's body") << "enemy(0)"
                                                   << "mycar(0)";
    QTest::newRow("the enemy over the wheel strip") << "enemy(0)"
                                                    << "mycar(4)";
    QTest::newRow("the enemy over the left board") << "enemy(0)"
                                                   << "hboard";
    QTest::newRow("the enemy over the right board") << "enemy(0)"
                                                    << "mboard";
    QTest::newRow("the left board over the car's body") << "hboard"
                                                        << "mycar(0)";
    QTest::newRow("the right board over the car's body") << "mboard"
                                                         << "mycar(0)";
    QTest::newRow("the wheel strip over the left board") << "mycar(4)"
                                                         << "hboard";
    QTest::newRow("the wheel strip over the right board") << "mycar(4)"
                                                          << "mboard";
    QTest::newRow("the wheel strip over the body's bottom rows") << "mycar(4)"
                                                                 << "mycar(0)";
}

void ResetTest::stackingDecidesTheOverlaps()
{
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    Form1 form;
    const auto& topFirst = form.controls();
    auto place = [&](const QString& name) {
        return std::find(topFirst.begin(), topFirst.end(), form.control(name.toStdString())) -
               topFirst.begin();
    };
    QVERIFY(form.control(upper.toStdString()) && form.control(lower.toStdString()));
    QVERIFY(place(upper) < place(lower));
}

void ResetTest::startupResetSetsTheNumbers()
{
    Race race;
    const RaceState& s = race.form;
    QCOMPARE(s.score, 0.0);
    QCOMPARE(s.cornertime, 0.0);
    QCOMPARE(s.carx, 2000.0);
    QCOMPARE(s.hboardx, 1150.0);
    QCOMPARE(s.drift, 0.0);
    QCOMPARE(s.mboardx, 3150.0);
    QCOMPARE(s.boardy, 0.0);
    QCOMPARE(s.enemyx, 2000.0);
    QCOMPARE(s.enemyy, 500.0);
    QCOMPARE(s.frame, 4.0);
    QCOMPARE(s.enemydrift, -30.0);
    // Never set by the reset, and nothing has set them yet.
    QCOMPARE(s.curve, 0.0);
    QCOMPARE(s.steer, 0.0);
}

void ResetTest::startupResetShowsTheTitleState()
{
    Race race;
    Form1& f = race.form;
    QCOMPARE(f.mycar[Form1::Body].Left(), 2000.0);
    QCOMPARE(f.mycar[Form1::Body].Top(), 3000.0);
    QCOMPARE(f.mycar[Form1::WheelStrip].Left(), 2000.0);
    QCOMPARE(f.mycar[Form1::WheelStrip].Top(), 3120.0);
    QVERIFY(!f.Picture2.Visible());
    QVERIFY(f.Command1.Visible());
    QVERIFY(f.Command2.Visible());
    QCOMPARE(f.crash.Left(), 2000.0);
    QCOMPARE(f.crash.Top(), 6000.0);
    QCOMPARE(f.enemy[0].Left(), 100.0);
    QCOMPARE(f.enemy[0].Top(), 6000.0);
    QVERIFY(f.Picture() == f.con[Form1::StraightRoad].Picture());
    QCOMPARE(f.Timer1.Interval(), 0);
    QCOMPARE(race.tick(), 0);
}

void ResetTest::resetLeavesCurveSteerBoardsAndBar()
{
    Race race;
    Form1& f = race.form;
    race.form.random().queue(0.99); // the coming bend: a full right-hand one
    race.form.corner();
    race.form.keyDown(platform::KeyCode::Left, 0);
    race.start();
    race.tick(3);
    const double hboardLeft = f.hboard.Left(), mboardTop = f.mboard.Top();
    const double enemyWidth = f.enemy[0].Width();
    const auto printed = f.Picture1.printed().size();

    f.Form_Load();

    QCOMPARE(f.curve, 2.0);
    QCOMPARE(f.steer, -100.0);
    QCOMPARE(f.drift, 0.0);
    QVERIFY(f.mycar[Form1::Body].Picture() == f.mycar[Form1::SteeringLeft].Picture());
    QCOMPARE(f.hboard.Left(), hboardLeft);
    QCOMPARE(f.mboard.Top(), mboardTop);
    QCOMPARE(f.enemy[0].Width(), enemyWidth);
    QCOMPARE(f.Picture1.printed().size(), printed);
    QCOMPARE(f.Timer1.Interval(), 1); // only the game over stops the timer
}

void ResetTest::resetTwiceEqualsOnce()
{
    Race race;
    race.start();
    race.tick(5);
    race.form.Form_Load();
    const std::string once = snapshot(race.form);
    race.form.Form_Load();
    QCOMPARE(snapshot(race.form), once);
}

void ResetTest::startArmsTheTimerAndHidesTheTitleButtons()
{
    Race race;
    const std::string before = snapshot(race.form);
    QVERIFY(race.form.pressDefault()); // Enter, as the default button
    QCOMPARE(race.form.Timer1.Interval(), 1);
    QVERIFY(!race.form.Command1.Visible());
    QVERIFY(!race.form.Command2.Visible());
    // START changes no number.
    QCOMPARE(snapshot(race.form).substr(0, before.find('|')), before.substr(0, before.find('|')));
    // Hidden, START can be neither clicked nor pressed again.
    QVERIFY(!race.form.click(race.form.Command1));
    QVERIFY(!race.form.pressDefault());
    QCOMPARE(race.tick(), 1);
}

QTEST_APPLESS_MAIN(ResetTest)
#include "ResetTest.moc"
