// The reset that brings the window to its title state, the layout it starts
// from, and START.
#include "RaceFixture.h"
#include "platform/KeyCode.h"
#include "race/RaceFields.h"

#include <QTest>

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
    void layoutPlacesEveryControl_data();
    void layoutPlacesEveryControl();
    void stackingOrderIsTheLayouts();
    void startupResetSetsTheNumbers();
    void startupResetShowsTheTitleState();
    void resetLeavesCurveSteerBoardsAndBar();
    void resetTwiceEqualsOnce();
    void startArmsTheTimerAndHidesTheTitleButtons();
};

void ResetTest::layoutPlacesEveryControl_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("picture");
    // Stacking order, top first; places as the layout has them, before the reset.
    const struct {
        const char* name;
        double l, t, w, h;
        const char* picture;
    } rows[] = {
        {"Picture2", 0, 0, 4455, 4695, ""},
        {"Command3", 3240, 2280, 975, 495, ""},
        {"Command2", 3240, 2760, 975, 495, ""},
        {"Command1", 3240, 3360, 975, 495, ""},
        {"crash", 3480, 5760, 525, 300, "crash"},
        {"con(2)", 2400, 5760, 255, 255, "road-left"},
        {"con(1)", 1800, 5760, 255, 255, "road-straight"},
        {"con(3)", 3000, 5760, 255, 255, "road-right"},
        {"Picture1", -100, -100, 5000, 525, ""},
        {"Timer1", 0, 0, 0, 0, ""},
        {"enemy(0)", 480, 5760, 525, 300, "enemy"},
        {"mycar(6)", 960, 5400, 525, 150, "wheels-b"},
        {"mycar(5)", 360, 5400, 525, 150, "wheels-a"},
        {"mycar(4)", 2000, 3120, 525, 150, "wheels-a"},
        {"mboard", 3120, 5040, 480, 480, "board"},
        {"hboard", 2520, 5040, 480, 480, "board"},
        {"mycar(0)", 2000, 3000, 525, 150, "car-straight"},
        {"mycar(2)", 1680, 5040, 525, 150, "car-right"},
        {"mycar(3)", 960, 5040, 525, 150, "car-left"},
        {"mycar(1)", 240, 5040, 525, 150, "car-straight"},
    };
    for (const auto& r : rows)
        QTest::newRow(r.name) << r.name << r.l << r.t << r.w << r.h << r.picture;
}

void ResetTest::layoutPlacesEveryControl()
{
    QFETCH(QString, name);
    Form1 form;
    platform::Control* found = form.control(name.toStdString());
    QVERIFY2(found, "no such control");
    platform::Control& c = *found;
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QString, picture);
    QCOMPARE(c.Left(), left);
    QCOMPARE(c.Top(), top);
    QCOMPARE(c.Width(), width);
    QCOMPARE(c.Height(), height);
    QVERIFY(c.Visible());
    std::string held;
    if (c.kind() == platform::Control::Kind::Image)
        held = static_cast<platform::Image&>(c).Picture().id();
    if (c.kind() == platform::Control::Kind::PictureBox)
        held = static_cast<platform::PictureBox&>(c).Picture().id();
    QCOMPARE(QString::fromStdString(held), picture);
}

void ResetTest::stackingOrderIsTheLayouts()
{
    const char* topFirst[] = {"Picture2", "Command3", "Command2", "Command1", "crash",
                              "con(2)",   "con(1)",   "con(3)",   "Picture1", "Timer1",
                              "enemy(0)", "mycar(6)", "mycar(5)", "mycar(4)", "mboard",
                              "hboard",   "mycar(0)", "mycar(2)", "mycar(3)", "mycar(1)"};
    Form1 form;
    QCOMPARE(form.controls().size(), std::size(topFirst));
    for (std::size_t i = 0; i < std::size(topFirst); ++i)
        QCOMPARE(QString::fromStdString(form.controls()[i]->Name()), QString(topFirst[i]));
    QVERIFY(form.Command3.Container() == &form.Picture2);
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
