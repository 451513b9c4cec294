// The window on screen: its frame and title state, what a click or a key
// reaches, the focus, and the timer's ticks before, during and after a game.
#include "tests/support/ScreenFixture.h"

#include "game/RaceRun.h"
#include "platform/input/KeyCode.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/runs/RunCode.h"
#include "platform/runs/RunSession.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

class WindowTest : public QObject {
    Q_OBJECT
public:
    explicit WindowTest(qtbackend::QtRuntime& runtime) : runtime_(runtime) {}

private slots:
    void windowHasItsFixedFrame();
    void clickReachesWhatLiesOnTop_data();
    void clickReachesWhatLiesOnTop();
    void widgetsFollowTheWindowsRules_data();
    void widgetsFollowTheWindowsRules();
    void parkedControlsStayOutOfView();
    void startByClickOrEnter_data();
    void startByClickOrEnter();
    void keysNeverTakeTheFocusFromStart_data();
    void keysNeverTakeTheFocusFromStart();
    void noKeyStartsARaceBehindThePanel_data();
    void noKeyStartsARaceBehindThePanel();
    void autoRepeatIsKeyDownOnlyTheRealReleaseIsKeyUp();
    void aGameOnTheDesktopIsRecorded();
    void tTakesTheWheelOfAReplayAndIsAKeyElsewhere();
    void startIsDrawnAsTheDefaultButton();
    void noTickUntilStart();
    void ticksAreDroppedWhileTheBoxIsOpen();
    void aBadWatchIsOneLine_data();
    void aBadWatchIsOneLine();
    void noDisplayIsOneClearLine();

private:
    qtbackend::QtRuntime& runtime_;
};

void WindowTest::windowHasItsFixedFrame()
{
    Screen screen(runtime_);
    QWidget& w = *screen.window;
    QCOMPARE(w.windowTitle(), QString("ザンヴィク"));
    QCOMPARE(w.size(), QSize(294, 275));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!w.windowIcon().isNull());
}

void WindowTest::clickReachesWhatLiesOnTop_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("control"); // empty: the window's own surface
    QTest::newRow("START") << QPoint(248, 240) << "Command1";
    QTest::newRow("遊び方") << QPoint(248, 200) << "Command2";
    QTest::newRow("score bar") << QPoint(150, 10) << "Picture1";
    QTest::newRow("score bar's bottom row") << QPoint(150, 27) << "Picture1";
    QTest::newRow("road below the bar") << QPoint(150, 29) << "";
    QTest::newRow("the car, an Image on the window") << QPoint(150, 203) << "";
}

void WindowTest::clickReachesWhatLiesOnTop()
{
    QFETCH(QPoint, point);
    QFETCH(QString, control);
    Screen screen(runtime_);
    QWidget* top = screen.window->childAt(point);
    QWidget* expected =
        control.isEmpty() ? nullptr : screen.widget(*screen.form.control(control.toStdString()));
    QCOMPARE(top, expected);
}

void WindowTest::widgetsFollowTheWindowsRules_data()
{
    QTest::addColumn<bool>("panelOpen");
    QTest::newRow("title") << false;
    QTest::newRow("the panel open") << true;
}

// Each widget lies and shows where the window's rules have its control, and
// at every pixel of the client area a click reaches the control that the
// rules say it reaches, as on the page and in the replay with no screen.
void WindowTest::widgetsFollowTheWindowsRules()
{
    QFETCH(bool, panelOpen);
    Screen screen(runtime_);
    if (panelOpen)
        screen.click(screen.form.Command2);
    QCOMPARE(screen.form.Picture2.Visible(), panelOpen);
    const platform::WindowRules rules(screen.form);
    for (const platform::Control* c : screen.form.controls()) {
        const QWidget* widget = screen.widget(*c);
        if (!widget)
            continue;
        const QString name = QString::fromStdString(c->Name());
        QCOMPARE(QRect(widget->mapTo(screen.window.get(), QPoint()), widget->size()),
                 screen.window->pixelRect(*c));
        QVERIFY2(widget->isVisibleTo(screen.window.get()) == rules.showing(*c), qPrintable(name));
    }
    const QRect client = screen.window->rect();
    for (int y = client.top(); y <= client.bottom(); ++y)
        for (int x = client.left(); x <= client.right(); ++x) {
            const platform::Control* expected = rules.controlAt({x, y});
            QWidget* top = screen.window->childAt(x, y);
            if (top != (expected ? screen.widget(*expected) : nullptr))
                QFAIL(qPrintable(QString("at (%1, %2)").arg(x).arg(y)));
        }
}

void WindowTest::parkedControlsStayOutOfView()
{
    Screen screen(runtime_);
    const QRect client = screen.window->rect();
    for (const char* name : {"crash", "con(1)", "con(2)", "con(3)", "enemy(0)", "mycar(1)",
                             "mycar(2)", "mycar(3)", "mycar(5)", "mycar(6)", "mboard", "hboard"})
        QVERIFY2(!client.intersects(screen.window->pixelRect(*screen.form.control(name))), name);
    for (const char* name : {"Command1", "Command2", "mycar(0)", "mycar(4)", "Picture1"})
        QVERIFY2(client.intersects(screen.window->pixelRect(*screen.form.control(name))), name);
    QVERIFY(screen.widget(screen.form.Picture2)->isHidden());
}

void WindowTest::startByClickOrEnter_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("click") << false;
    QTest::newRow("Enter") << true;
}

void WindowTest::startByClickOrEnter()
{
    QFETCH(bool, byEnter);
    Screen screen(runtime_);
    if (byEnter) {
        screen.key(QEvent::KeyPress, Qt::Key_Return);
        screen.key(QEvent::KeyRelease, Qt::Key_Return);
    } else
        screen.click(screen.form.Command1);
    QCOMPARE(screen.form.Timer1.Interval(), 1);
    QVERIFY(screen.widget(screen.form.Command1)->isHidden());
    QVERIFY(screen.widget(screen.form.Command2)->isHidden());
}

void WindowTest::keysNeverTakeTheFocusFromStart_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("steer");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0.0;
    QTest::newRow("Backtab") << int(Qt::Key_Backtab) << 0.0;
    QTest::newRow("Left") << int(Qt::Key_Left) << -100.0;
    QTest::newRow("Right") << int(Qt::Key_Right) << 100.0;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0.0;
}

void WindowTest::keysNeverTakeTheFocusFromStart()
{
    QFETCH(int, key);
    QFETCH(double, steer);
    Screen screen(runtime_);
    QWidget* start = screen.widget(screen.form.Command1);
    QCOMPARE(screen.window->focusWidget(), start);
    screen.key(QEvent::KeyPress, Qt::Key(key));
    QCOMPARE(screen.window->focusWidget(), start);
    QCOMPARE(screen.form.steer, steer); // the window previewed the key
    screen.key(QEvent::KeyRelease, Qt::Key(key));
    QCOMPARE(screen.form.steer, 0.0);
    QCOMPARE(screen.form.Timer1.Interval(), 0);
}

// The open panel covers START, which keeps the focus beneath it: whatever
// the player presses there, Enter, Space, Tab, or a click on the panel or at
// 遊び方's place first, no race starts behind the panel. Once 戻る has
// closed it, START takes Enter and Space as before. Each row begins with the
// panel opened by a click on 遊び方.
void WindowTest::noKeyStartsARaceBehindThePanel_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("race");
    const auto row = [](const char* name, QStringList steps, bool race) {
        QTest::newRow(name) << steps << race;
    };
    row("Enter", {"Enter"}, false);
    row("Space", {"Space"}, false);
    row("Tab, Enter", {"Tab", "Enter"}, false);
    row("Tab, Space", {"Tab", "Space"}, false);
    row("Shift+Tab, Enter", {"Backtab", "Enter"}, false);
    row("a click on the panel, Enter", {"panel", "Enter"}, false);
    row("a click on the panel, Space", {"panel", "Space"}, false);
    row("a click at 遊び方's place, Space", {"遊び方", "Space"}, false);
    row("a click at 遊び方's place, Tab, Enter", {"遊び方", "Tab", "Enter"}, false);
    row("Space held while 遊び方 opens the panel", {"戻る", "Space down", "遊び方", "Space up"},
        false);
    row("戻る, Enter", {"戻る", "Enter"}, true);
    row("戻る, Space", {"戻る", "Space"}, true);
    row("戻る, Tab, Space", {"戻る", "Tab", "Space"}, true);
}

void WindowTest::noKeyStartsARaceBehindThePanel()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, race);
    Screen screen(runtime_);
    Form1& f = screen.form;
    const auto press = [&](Qt::Key key, bool down, bool up) {
        if (down)
            screen.key(QEvent::KeyPress, key);
        if (up)
            screen.key(QEvent::KeyRelease, key);
    };
    screen.click(f.Command2);
    for (const QString& step : steps) {
        if (step == "panel")
            screen.clickAt(QPoint(100, 100));
        else if (step == "遊び方")
            screen.click(f.Command2);
        else if (step == "戻る")
            screen.click(f.Command3);
        else if (step.startsWith("Space"))
            press(Qt::Key_Space, step != "Space up", step != "Space down");
        else
            press(step == "Enter" ? Qt::Key_Return
                  : step == "Tab" ? Qt::Key_Tab
                                  : Qt::Key_Backtab,
                  true, true);
    }
    QCOMPARE(f.Timer1.Interval(), race ? 1 : 0);
    const bool closed = steps.lastIndexOf("戻る") > steps.lastIndexOf("遊び方");
    QCOMPARE(f.Picture2.Visible(), !closed);
    // START keeps the focus throughout, under the panel too.
    QCOMPARE(screen.window->focusWidget(), screen.widget(f.Command1));
}

void WindowTest::autoRepeatIsKeyDownOnlyTheRealReleaseIsKeyUp()
{
    Screen screen(runtime_);
    Form1& f = screen.form;
    screen.key(QEvent::KeyPress, Qt::Key_Left);
    for (int i = 0; i < 3; ++i) {
        // A held key repeats as a release and press pair, both marked.
        screen.key(QEvent::KeyRelease, Qt::Key_Left, true);
        screen.key(QEvent::KeyPress, Qt::Key_Left, true);
        QCOMPARE(f.steer, -100.0);
        QVERIFY(f.mycar[Form1::Body].Picture() == f.mycar[Form1::SteeringLeft].Picture());
    }
    // Shift goes down and up while Left is held: its release centres the car.
    screen.key(QEvent::KeyPress, Qt::Key_Shift, false, Qt::ShiftModifier);
    screen.key(QEvent::KeyRelease, Qt::Key_Shift);
    QCOMPARE(f.steer, 0.0);
    screen.key(QEvent::KeyPress, Qt::Key_Left, true, Qt::ShiftModifier);
    QCOMPARE(f.steer, -100.0);
    screen.key(QEvent::KeyRelease, Qt::Key_Left);
    QCOMPARE(f.steer, 0.0);
    QVERIFY(f.mycar[Form1::Body].Picture() == f.mycar[Form1::GoingStraight].Picture());
}

// Qt's keys reach the recorder as the game got them: the arrow's
// auto-repeats as key-downs marked repeating, their releases not at all,
// Shift in the modifiers. Space let go on START starts the recorded game,
// after the window's key procedure has had its release, which straightened
// the car: the game carries no steering over.
void WindowTest::aGameOnTheDesktopIsRecorded()
{
    Screen screen(runtime_);
    Form1& f = screen.form;
    screen.probe.holdTimers(true);
    WatchedBox box;
    f.setMessageBox(&box);
    RaceRun race(f);
    screen.window->record(race);
    // The window's recorder outlives the game's account of itself here.
    screen.key(QEvent::KeyPress, Qt::Key_Right);
    screen.key(QEvent::KeyPress, Qt::Key_Space);
    screen.key(QEvent::KeyRelease, Qt::Key_Space);
    QVERIFY(screen.window->runs()->recorder().recording());
    screen.key(QEvent::KeyRelease, Qt::Key_Right, true);
    screen.key(QEvent::KeyPress, Qt::Key_Right, true);
    screen.probe.tick(f.Timer1);
    screen.key(QEvent::KeyPress, Qt::Key_A, false, Qt::ShiftModifier);
    int ticks = 1;
    while (box.shown.empty() && ticks < 100000) {
        screen.probe.tick(f.Timer1);
        ++ticks;
    }
    const auto& run = screen.window->runs()->recorder().lastRun();
    QVERIFY(run);
    namespace Key = platform::KeyCode;
    using Kind = platform::RunInput::Kind;
    const std::vector<platform::RunInput> inputs = {
        {0, Kind::KeyDown, Key::Right, 0, true},
        {1, Kind::KeyDown, Key::A, platform::ShiftMask::Shift, false},
    };
    QVERIFY(run->inputs == inputs);
    QCOMPARE(run->carried, (std::vector<std::int32_t>{0, 0, Form1::GoingStraight}));
    QCOMPARE(run->ticks, std::uint32_t(ticks));

    // Ctrl+C copies it: the code alone, or a link where the page is published.
    // The box has taken its keys; the window is the player's again.
    f.setMessageBox(nullptr);
    box.shown.clear();
    const QString code = QString::fromStdString(platform::encodeRun(*run));
    QVERIFY(!code.isEmpty());
    QGuiApplication::clipboard()->clear();
    screen.key(QEvent::KeyPress, Qt::Key_C, false, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), code);
    screen.window->runs()->setPageUrl("https://example.org/zanvik/");
    screen.key(QEvent::KeyPress, Qt::Key_C, false, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), "https://example.org/zanvik/#run=" + code);
    QVERIFY(platform::decodeRunLink(QGuiApplication::clipboard()->text().toStdString()).record ==
            *run);
}

// T in a race is a key like any other, and the game records it. While the
// run plays back, T hands the player the wheel at the tick shown: no T of
// that press, its repeats or its release reaches the game, and the game
// goes on under the player's keys, recorded as one run.
void WindowTest::tTakesTheWheelOfAReplayAndIsAKeyElsewhere()
{
    Screen screen(runtime_);
    Form1& f = screen.form;
    screen.probe.holdTimers(true);
    WatchedBox box;
    f.setMessageBox(&box);
    RaceRun race(f);
    screen.window->record(race);
    const auto tickToTheBox = [&] {
        for (int ticks = 0; box.shown.empty() && ticks < 100000; ++ticks)
            screen.probe.tick(f.Timer1);
        box.shown.clear();
    };
    screen.key(QEvent::KeyPress, Qt::Key_Enter);
    screen.probe.tick(f.Timer1);
    screen.key(QEvent::KeyPress, Qt::Key_T);
    screen.key(QEvent::KeyRelease, Qt::Key_T);
    screen.key(QEvent::KeyPress, Qt::Key_Right);
    tickToTheBox();
    platform::RunSession& runs = *screen.window->runs();
    const platform::RunRecord played = *runs.recorder().lastRun();
    namespace Key = platform::KeyCode;
    using Kind = platform::RunInput::Kind;
    QVERIFY((played.inputs == std::vector<platform::RunInput>{
                                  {1, Kind::KeyDown, platform::RunSession::WheelKey, 0, false},
                                  {1, Kind::KeyUp, platform::RunSession::WheelKey, 0, false},
                                  {1, Kind::KeyDown, Key::Right, 0, false}}));

    QCOMPARE(QString::fromStdString(*runs.lastRunCode()).isEmpty(), false);
    QCOMPARE(QString::fromStdString(runs.play(*runs.lastRunCode()).text()), QString());
    for (int i = 0; i < 12; ++i)
        screen.probe.tick(f.Timer1);
    screen.key(QEvent::KeyPress, Qt::Key_T);
    QVERIFY(!runs.playing());
    QCOMPARE(runs.takenOverAt(), std::optional<std::uint32_t>(12));
    screen.key(QEvent::KeyRelease, Qt::Key_T, true);
    screen.key(QEvent::KeyPress, Qt::Key_T, true);
    screen.key(QEvent::KeyRelease, Qt::Key_T);
    QCOMPARE(f.steer, RaceState::SteerStep);
    screen.key(QEvent::KeyPress, Qt::Key_Left);
    QCOMPARE(f.steer, -RaceState::SteerStep);
    tickToTheBox();
    const std::vector<platform::RunInput> inputs = {played.inputs[0],
                                                    played.inputs[1],
                                                    played.inputs[2],
                                                    {12, Kind::KeyDown, Key::Left, 0, false}};
    QVERIFY(runs.recorder().lastRun()->inputs == inputs);
    f.setMessageBox(nullptr);
}

void WindowTest::startIsDrawnAsTheDefaultButton()
{
    // Enter clicks START: the player sees so, as the style draws a default
    // button. The focus's own mark aside, START is a default button of its
    // caption and size, pixel for pixel, and 遊び方 is none.
    Screen screen(runtime_);
    auto* start = static_cast<QPushButton*>(screen.widget(screen.form.Command1));
    auto* howTo = static_cast<QPushButton*>(screen.widget(screen.form.Command2));
    start->clearFocus();
    QPushButton reference(start->text(), screen.window.get());
    reference.setGeometry(start->geometry());
    reference.setDefault(true);
    QCOMPARE(start->grab().toImage(), reference.grab().toImage());
    QVERIFY(!howTo->isDefault());
}

void WindowTest::noTickUntilStart()
{
    Screen screen(runtime_);
    QTest::qWait(150);
    QCOMPARE(screen.form.frame, 4.0);
    screen.click(screen.form.Command1);
    QTRY_VERIFY(screen.form.frame > 6);
}

void WindowTest::ticksAreDroppedWhileTheBoxIsOpen()
{
    Screen screen(runtime_);
    Form1& f = screen.form;
    screen.click(f.Command1);
    // The enemy comes straight onto the car on the next tick.
    f.enemydrift = 0;
    f.enemyx = 2000;
    f.enemyy = 2900 - 100 - std::floor((f.frame + 1) / 10);
    double frameInBox = -1;
    int modalSeen = 0;
    QTimer watcher;
    watcher.setInterval(5);
    connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qtbackend::QtMessageBox::open();
        if (!box)
            return;
        if (++modalSeen == 1) {
            frameInBox = f.frame;
            QCOMPARE(box->windowTitle(), QString("GAME OVER"));
            QCOMPARE(box->text(), QString("SCORE 0"));
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            QCOMPARE(box->buttons().size(), 1);
        }
        // Give the real timer a good 300 ms to try before answering OK.
        if (modalSeen == 60) {
            QCOMPARE(f.frame, frameInBox);
            QCOMPARE(f.Timer1.Interval(), 1);
            box->button(QMessageBox::Ok)->click();
        }
    });
    watcher.start();
    QTRY_VERIFY_WITH_TIMEOUT(modalSeen >= 60 && !qtbackend::QtMessageBox::open(), 5000);
    // Back in the title state, and no tick until START.
    QCOMPARE(f.Timer1.Interval(), 0);
    QVERIFY(!screen.widget(f.Command1)->isHidden());
    QCOMPARE(f.frame, 4.0);
    QTest::qWait(100);
    QCOMPARE(f.frame, 4.0);
}

// A run to watch comes from anyone: a code that is not one, a scale that is
// no whole number from 1 up, or a command line the game does not take, is
// one line and exit code 2, and no window.
void WindowTest::aBadWatchIsOneLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said");
    const QString usage =
        "usage: zanvik [--scale N] [--fullscreen] [--watch CODE] [--race CODE] [--today]";
    QTest::newRow("no code") << QStringList{"--watch"} << usage;
    QTest::newRow("unknown option") << QStringList{"--wat", "x"} << usage;
    QTest::newRow("no scale") << QStringList{"--fullscreen", "--scale"} << usage;
    QTest::newRow("a day for today") << QStringList{"--today=2025-01-31"} << usage;
    QTest::newRow("a word after today") << QStringList{"--today", "tomorrow"} << usage;
    const QString notAScale = "zanvik: --scale takes a whole number from 1 up, not '";
    for (const char* scale : {"0", "-2", "two", "2x", "", "1.5"})
        QTest::addRow("scale '%s'", scale) << QStringList{"--scale", scale} << notAScale + scale;
    QTest::newRow("empty code") << QStringList{"--watch", ""} << "zanvik: the run code is empty";
    QTest::newRow("damaged link") << QStringList{"--watch", "https://example.org/#run=AQwEBZ"}
                                  << "zanvik: the run code";
    QTest::newRow("markup") << QStringList{"--watch", "<b>"} << "zanvik: the run code";
}

void WindowTest::aBadWatchIsOneLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    QProcess game;
    game.start(ZANVIK_BINARY, arguments);
    QVERIFY(game.waitForFinished(10000));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 2);
    const QString err = QString::fromUtf8(game.readAllStandardError());
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.startsWith(said), qPrintable(err));
}

void WindowTest::noDisplayIsOneClearLine()
{
    QProcess game;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    game.setProcessEnvironment(env);
    game.start(ZANVIK_BINARY, {});
    QVERIFY(game.waitForFinished(10000));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 1);
    const QString err = QString::fromUtf8(game.readAllStandardError());
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.contains("display"), qPrintable(err));
    QVERIFY(game.readAllStandardOutput().isEmpty());
}

ZANVIK_SCREEN_TEST_MAIN(WindowTest)
#include "WindowTest.moc"
