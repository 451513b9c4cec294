// Where the player's keys and clicks come into the window, once for the
// desktop, the page and the replay with no screen: the window's key
// procedure sees every key first, and a key it swallows goes no further;
// then Enter, Space and Tab do what a window's keyboard does, the steering
// keys stay the game's, the box takes every key while it is up, and a
// playing run refuses the player's own.
#include "platform/forms/Form.h"
#include "platform/input/KeyCode.h"
#include "platform/input/PadInput.h"
#include "tests/support/KeyboardWindow.h"

#include <QTest>

#include <cmath>

namespace {

using Answer = platform::WindowInput::Answer;

// Two tab stops, the lower one the default button, and a key procedure that
// swallows one key by setting its code to 0.
class SwallowingWindow : public platform::Form {
public:
    platform::CommandButton upper{"upper"};
    platform::CommandButton lower{"lower"};
    std::int16_t swallowed = 0;
    int clicks = 0;

    SwallowingWindow() : Form("swallowing", 3000, 3000)
    {
        setKeyPreview(true);
        add(upper);
        upper.place(0, 0, 975, 495);
        add(lower);
        lower.place(0, 1000, 975, 495);
        lower.setDefault(true);
        upper.Click = procedure(&SwallowingWindow::clicked);
        lower.Click = procedure(&SwallowingWindow::clicked);
    }

protected:
    void Form_KeyDown(std::int16_t& KeyCode, std::int16_t) override { swallow(KeyCode); }
    void Form_KeyUp(std::int16_t& KeyCode, std::int16_t) override { swallow(KeyCode); }

private:
    void swallow(std::int16_t& KeyCode)
    {
        if (KeyCode == swallowed)
            KeyCode = 0;
    }
    void clicked() { ++clicks; }
};

QString told(const Answer& answer)
{
    static const char* const names[] = {"pass", "keep", "focus", "press", "release", "box"};
    QString text = names[static_cast<int>(answer.what)];
    if (answer.button)
        text += " " + QString::fromStdString(answer.button->Name());
    return text;
}

std::string wordOf(int code)
{
    for (const platform::KeyTable::Key& key : platform::KeyTable::keys())
        if (key.code == code)
            return key.word;
    return "?";
}

std::vector<std::string> words(const QString& steps)
{
    std::vector<std::string> all;
    for (const QString& word : steps.split(' ', Qt::SkipEmptyParts))
        all.push_back(word.toStdString());
    return all;
}

} // namespace

class WindowInputTest : public QObject {
    Q_OBJECT
private slots:
    void aSwallowedKeyGoesNoFurther_data();
    void aSwallowedKeyGoesNoFurther();
    void keysDoWhatTheWindowSays_data();
    void keysDoWhatTheWindowSays();
    void theBoxTakesEveryKeyWhileItIsUp();
    void keptKeysAreTheWindowsOwn();
    void aPadIsHeldLikeAKeyboard_data();
    void aPadIsHeldLikeAKeyboard();
    void aPadsBackButtonClosesThePanelOnly();
};

// The key goes to the window's procedure first: set to 0 there, Enter clicks
// no default button, Space no focused one and Tab moves no focus; and the
// toolkit does not get it either. Not swallowed, each does.
void WindowInputTest::aSwallowedKeyGoesNoFurther_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("swallowed");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("focusMoved");
    for (bool swallowed : {false, true}) {
        const char* how = swallowed ? "swallowed" : "let through";
        QTest::addRow("Enter %s", how)
            << int(platform::KeyCode::Enter) << swallowed << (swallowed ? 0 : 1) << false;
        QTest::addRow("Space %s", how)
            << int(platform::KeyCode::Space) << swallowed << (swallowed ? 0 : 1) << false;
        QTest::addRow("Tab %s", how) << int(platform::KeyCode::Tab) << swallowed << 0 << !swallowed;
    }
}

void WindowInputTest::aSwallowedKeyGoesNoFurther()
{
    QFETCH(int, key);
    QFETCH(bool, swallowed);
    QFETCH(int, clicks);
    QFETCH(bool, focusMoved);
    SwallowingWindow window;
    if (swallowed)
        window.swallowed = static_cast<std::int16_t>(key);
    platform::WindowRules rules(window);
    platform::KeyboardFocus focus(rules);
    focus.windowShown();
    platform::CommandButton* first = focus.button();
    platform::WindowInput input(window);

    const Answer down = input.keyDown(key, 0, false, focus.button());
    focus.follow(down);
    const Answer up = input.keyUp(key, 0, false, focus.button());
    focus.follow(up);

    QCOMPARE(window.clicks, clicks);
    QCOMPARE(focus.button() != first, focusMoved);
    if (swallowed) {
        QCOMPARE(told(down), QString("keep"));
        QCOMPARE(told(up), QString("keep"));
    }
}

// On the game's own window: the answer to the last step, whether a race
// is on after them, and the steering they leave.
void WindowInputTest::keysDoWhatTheWindowSays_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("racing");
    QTest::addColumn<double>("steer");

    const auto row = [](const char* name, const char* steps, const char* answer, bool racing,
                        double steer) {
        QTest::newRow(name) << QString(steps) << QString(answer) << racing << steer;
    };
    row("Enter clicks START", "+enter", "keep", true, 0);
    row("Enter with Ctrl held clicks START", "+ctrl+enter", "keep", true, 0);
    row("Space goes down on START", "+space", "press Command1", false, 0);
    row("Space let go clicks START", "+space -space", "release Command1", true, 0);
    row("Space repeating presses nothing more", "+space ~space ~space", "keep", false, 0);
    row("Space let go that never went down", "-space", "keep", false, 0);
    row("Tab stays on START, the only tab stop", "+tab", "focus Command1", false, 0);
    row("Shift+Tab stays on START", "+shift+tab", "focus Command1", false, 0);
    row("the panel open: Tab finds no tab stop in sight", "click:Command2 +tab", "keep", false, 0);
    row("the panel open: Enter starts nothing", "click:Command2 +enter", "keep", false, 0);
    row("the panel open: Space starts nothing", "click:Command2 +space -space", "release Command1",
        false, 0);
    row("Space held while the panel opens starts nothing", "+space click:Command2 -space",
        "release Command1", false, 0);
    row("the panel closed: Enter starts a race", "click:Command2 click:Command3 +enter", "keep",
        true, 0);
    row("Left steers, kept from the toolkit", "+left", "keep", false, -100);
    row("Up is kept from the toolkit too", "+up", "keep", false, 0);
    row("a letter goes on to the toolkit", "+a", "pass", false, 0);
    row("any key let go straightens the car", "+right -a", "pass", false, 0);
    row("an auto-repeat's release is no release", "+right =right ~right", "keep", false, 100);
    row("steering during a race", "+enter tick +right tick", "", true, 100);
}

void WindowInputTest::keysDoWhatTheWindowSays()
{
    QFETCH(QString, steps);
    QFETCH(QString, answer);
    QFETCH(bool, racing);
    QFETCH(double, steer);
    KeyboardWindow window;
    const Answer last = window.steps(words(steps));
    if (!answer.isEmpty())
        QCOMPARE(told(last), answer);
    QCOMPARE(window.racing(), racing);
    QCOMPARE(window.form.steer, steer);
}

// Seed 3 brings the first enemy onto the car on tick 68. While the box is
// up every key is the box's: none reaches the game, and none starts a race.
void WindowInputTest::theBoxTakesEveryKeyWhileItIsUp()
{
    const std::uint64_t seed = 3;
    KeyboardWindow window(&seed);
    window.step("click:Command1");
    QStringList answers;
    double steerInBox = 0;
    window.box.onOpened = [&] {
        for (const char* word : {"+left", "+enter", "+space", "-space", "+tab", "-left"})
            answers.push_back(told(window.step(word)));
        steerInBox = window.form.steer;
    };
    for (int tick = 0; tick < 68; ++tick)
        window.step("tick");
    QCOMPARE(window.box.shown.size(), std::size_t(1));
    QCOMPARE(answers.join(' '), QString("box box box box box box"));
    QCOMPARE(steerInBox, 0.0);
    QVERIFY(!window.racing());
}

// The page keeps these from the browser before the game has seen them: the
// same keys that the window keeps whatever the game does.
void WindowInputTest::keptKeysAreTheWindowsOwn()
{
    for (const platform::KeyTable::Key& key : platform::KeyTable::keys()) {
        KeyboardWindow window;
        const bool kept = window.input.keyDown(key.code, 0, true, nullptr).what != Answer::Do::Pass;
        QVERIFY2(kept == platform::WindowInput::keeps(key.code), key.browserName.c_str());
    }
}

// A pad's readings, each written as what it holds ("L" and "R" the d-pad,
// "A", "B", "S" the buttons, "x=0.6" the stick), and the keys each gives,
// as a replay script writes them: "+left" down, "-left" up, "back" for B.
void WindowInputTest::aPadIsHeldLikeAKeyboard_data()
{
    QTest::addColumn<QString>("readings");
    QTest::addColumn<QString>("keys");
    const auto row = [](const char* name, const char* readings, const char* keys) {
        QTest::newRow(name) << QString(readings) << QString(keys);
    };
    row("the d-pad holds a key until let go", "L|L|.|R|.", "+left||-left|+right|-right");
    row("the stick holds past half its travel", "x=-0.5|x=-0.51|x=0.5|x=0.51",
        "|+left|-left|+right");
    row("the stick resting near the edge does not chatter", "x=0.6|x=0.45|x=0.55|x=0.41|x=0.4",
        "+right||||-right");
    row("the d-pad and the stick are one key", "L|L x=-1|x=-1|.", "+left|||-left");
    row("rolling across lets go before pressing", "x=-1|x=1|L|R",
        "+left|-left +right|-right +left|-left +right");
    row("A and Start are Enter", "A|A S|S|.|S|.", "+enter|||-enter|+enter|-enter");
    row("B asks for the back button once each press", "B|B|.|B", "back|||back");
    row("everything at once", "L A B", "+left +enter back");
    row("a stick reading no number holds nothing", "x=nan|x=inf|x=nan|x=-inf",
        "|+right|-right|+left");

    // The last column of a row given here has one more step: unplugged.
    QTest::newRow("unplugged, the pad lets go of all it held")
        << QString("L A B|unplugged") << QString("+left +enter back|-left -enter");
}

void WindowInputTest::aPadIsHeldLikeAKeyboard()
{
    QFETCH(QString, readings);
    QFETCH(QString, keys);
    platform::PadInput pad;
    QStringList told;
    for (const QString& reading : readings.split('|')) {
        platform::PadState state;
        for (const QString& held : reading.split(' ', Qt::SkipEmptyParts)) {
            state.left |= held == "L";
            state.right |= held == "R";
            state.a |= held == "A";
            state.b |= held == "B";
            state.start |= held == "S";
            if (held.startsWith("x="))
                state.stickX = held.mid(2) == "nan"    ? std::nan("")
                               : held.mid(2) == "inf"  ? HUGE_VAL
                               : held.mid(2) == "-inf" ? -HUGE_VAL
                                                       : held.mid(2).toDouble();
        }
        using Kind = platform::PadInput::Change::Kind;
        QStringList changes;
        for (const platform::PadInput::Change& change :
             reading == "unplugged" ? pad.unplugged() : pad.read(state))
            changes << (change.kind == Kind::Back
                            ? QString("back")
                            : (change.kind == Kind::KeyDown ? "+" : "-") +
                                  QString::fromStdString(wordOf(change.keyCode)));
        told << changes.join(' ');
    }
    QCOMPARE(told.join('|'), keys);
}

// B clicks 戻る while the panel shows it; on the title screen, in a race and
// while the box is up it clicks nothing, and START under it is never pressed.
void WindowInputTest::aPadsBackButtonClosesThePanelOnly()
{
    const std::uint64_t seed = 3;
    KeyboardWindow window(&seed);
    QCOMPARE(told(window.input.back()), QString("keep"));
    QVERIFY(!window.form.Picture2.Visible());
    window.step("click:Command2");
    QVERIFY(window.form.Picture2.Visible());
    window.input.back();
    QVERIFY(!window.form.Picture2.Visible());
    QVERIFY(!window.racing());

    window.step("+enter");
    QVERIFY(window.racing());
    QString inBox;
    window.box.onOpened = [&] { inBox = told(window.input.back()); };
    for (int tick = 0; tick < 68; ++tick)
        window.step("tick");
    QCOMPARE(window.box.shown.size(), std::size_t(1));
    QCOMPARE(inBox, QString("keep"));
}

QTEST_GUILESS_MAIN(WindowInputTest)
#include "WindowInputTest.moc"
