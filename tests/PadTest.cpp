// A pad on the desktop: SDL's own virtual pad, found as a pad plugged in is
// found, plays the real window. Its d-pad and stick steer as the arrows do,
// A and Start start a race and answer the GAME OVER box, B closes the panel,
// a pad pulled out mid-turn lets go, a game played with a pad records and
// plays back as any other, and with no pad no timer runs.
#include "tests/support/ScreenFixture.h"

#include "game/RaceRun.h"
#include "platform/input/KeyCode.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/SdlPads.h"
#include "platform/runs/RunCode.h"
#include "platform/runs/RunSession.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <SDL.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

// SDL's virtual pad in its standard layout: SDL's own buttons and axes, in
// SDL's order. SDL must be started (by the pads) while it lives.
class VirtualPad {
public:
    VirtualPad()
    {
        SDL_VirtualJoystickDesc pad{};
        pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        pad.naxes = SDL_CONTROLLER_AXIS_MAX;
        pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        pad.name = "zanvik's test pad";
        const int index = SDL_JoystickAttachVirtualEx(&pad);
        if (index < 0)
            qFatal("SDL gave no virtual pad: %s", SDL_GetError());
        joystick_ = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void button(SDL_GameControllerButton button, bool down)
    {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    // Across, from -1 to 1.
    void stick(double x)
    {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX,
                                   Sint16(std::lround(x * SDL_JOYSTICK_AXIS_MAX)));
    }
    void unplug()
    {
        if (!joystick_)
            return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id)
                SDL_JoystickDetachVirtual(i);
        SDL_JoystickClose(std::exchange(joystick_, nullptr));
    }

private:
    SDL_Joystick* joystick_ = nullptr;
};

// The window with the desktop's pads, watching a folder of the test's own
// for devices; and a virtual pad plugged in, the pads told as the watcher
// tells them.
struct PadScreen : Screen {
    QTemporaryDir devices;
    qtbackend::SdlPads pads;
    std::optional<VirtualPad> pad;

    explicit PadScreen(qtbackend::QtRuntime& runtime)
        : Screen(runtime), pads(*window, devices.path())
    {
        if (!pads.started())
            qFatal("SDL did not start for game controllers: %s", SDL_GetError());
    }

    void plugIn()
    {
        pad.emplace();
        pads.update();
    }
    void button(SDL_GameControllerButton button, bool down)
    {
        pad->button(button, down);
        pads.update();
    }
    void stick(double x)
    {
        pad->stick(x);
        pads.update();
    }
};

// A whole game in the pads' window, ticked by hand, its box answering at once.
struct RaceScreen : PadScreen {
    WatchedBox box;
    RaceRun race{form};

    explicit RaceScreen(qtbackend::QtRuntime& runtime) : PadScreen(runtime)
    {
        probe.holdTimers(true);
        form.setMessageBox(&box);
    }
    ~RaceScreen() { form.setMessageBox(nullptr); }

    // Up to count ticks, while the game is not over.
    void ticks(int count)
    {
        for (int i = 0; i < count && box.shown.empty(); ++i)
            probe.tick(form.Timer1);
    }
};

// The car as the player sees it: its step a tick and its picture.
struct Car {
    double steer;
    platform::Picture picture;
    bool operator==(const Car& other) const
    {
        return steer == other.steer && picture == other.picture;
    }
};

Car car(const Form1& f)
{
    return {f.steer, f.mycar[Form1::Body].Picture()};
}

// Sets the enemy straight onto the car, to arrive on the next tick.
void crashOnNextTick(Form1& f)
{
    f.enemydrift = 0;
    f.enemyx = 2000;
    f.enemyy = 2900 - 100 - std::floor((f.frame + 1) / 10);
}

// Every key event the application delivers, at each widget it reaches in turn.
class KeyLog : public QObject {
public:
    struct Arrival {
        QObject* widget;
        QEvent::Type type;
        int key;
        bool operator==(const Arrival& other) const
        {
            return widget == other.widget && type == other.type && key == other.key;
        }
    };

    KeyLog() { QCoreApplication::instance()->installEventFilter(this); }
    ~KeyLog() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::vector<Arrival> take() { return std::exchange(arrivals_, {}); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
            watched->isWidgetType())
            arrivals_.push_back({watched, event->type(), static_cast<QKeyEvent*>(event)->key()});
        return false;
    }

private:
    std::vector<Arrival> arrivals_;
};

} // namespace

class PadTest : public QObject {
    Q_OBJECT
public:
    explicit PadTest(qtbackend::QtRuntime& runtime) : runtime_(runtime) {}

private slots:
    void steersAsTheArrowsDo_data();
    void steersAsTheArrowsDo();
    void startsTheRaceAndAnswersTheBox_data();
    void startsTheRaceAndAnswersTheBox();
    void aPadsKeysArriveWhereTheKeyboardsDo();
    void bClosesThePanel();
    void aPadPlaysOnlyWhileTheGameIsThePlayers();
    void aPadPluggedInIsFoundAndPulledOutLetsGo();
    void aGamePlayedWithAPadRecordsAndPlaysBack();

private:
    qtbackend::QtRuntime& runtime_;
};

void PadTest::steersAsTheArrowsDo_data()
{
    QTest::addColumn<int>("button"); // or -1: the stick, pushed to x
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("key"); // the arrow that steers the same, or 0: none
    QTest::newRow("d-pad left") << int(SDL_CONTROLLER_BUTTON_DPAD_LEFT) << 0.0 << int(Qt::Key_Left);
    QTest::newRow("d-pad right") << int(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) << 0.0
                                 << int(Qt::Key_Right);
    QTest::newRow("stick full left") << -1 << -1.0 << int(Qt::Key_Left);
    QTest::newRow("stick past half right") << -1 << 0.55 << int(Qt::Key_Right);
    QTest::newRow("stick short of half right") << -1 << 0.45 << 0;
}

// The title screen shows the steering too: the pad's step and picture are
// the arrow's, and letting go straightens the car as a key's release does.
void PadTest::steersAsTheArrowsDo()
{
    QFETCH(int, button);
    QFETCH(double, x);
    QFETCH(int, key);
    PadScreen screen(runtime_);
    Form1& f = screen.form;
    const Car straight = car(f);
    Car byKey = straight;
    if (key) {
        screen.key(QEvent::KeyPress, Qt::Key(key));
        byKey = car(f);
        screen.key(QEvent::KeyRelease, Qt::Key(key));
        QVERIFY(byKey.steer != 0);
    }
    QVERIFY(car(f) == straight);
    screen.plugIn();
    const auto hold = [&](bool held) {
        if (button >= 0)
            screen.button(SDL_GameControllerButton(button), held);
        else
            screen.stick(held ? x : 0);
    };
    hold(true);
    QCOMPARE(f.steer, byKey.steer);
    QVERIFY(car(f) == byKey);
    hold(false);
    QVERIFY(car(f) == straight);
}

void PadTest::startsTheRaceAndAnswersTheBox_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("A") << int(SDL_CONTROLLER_BUTTON_A);
    QTest::newRow("Start") << int(SDL_CONTROLLER_BUTTON_START);
}

// The button starts the race, and in the real GAME OVER box it is OK: the
// pads' own timer reads it inside the box's loop, as the game's tick waits.
void PadTest::startsTheRaceAndAnswersTheBox()
{
    QFETCH(int, button);
    const auto pressed = SDL_GameControllerButton(button);
    PadScreen screen(runtime_);
    Form1& f = screen.form;
    screen.probe.holdTimers(true);
    screen.plugIn();
    screen.button(pressed, true);
    QCOMPARE(f.Timer1.Interval(), 1);
    screen.button(pressed, false);
    screen.probe.tick(f.Timer1);
    crashOnNextTick(f);
    QString seen;
    QTimer::singleShot(0, [&] {
        if (QMessageBox* box = qtbackend::QtMessageBox::open()) {
            seen = box->windowTitle();
            screen.pad->button(pressed, true);
        }
    });
    // Should the pad not answer, the test still ends.
    QTimer rescue;
    rescue.setSingleShot(true);
    connect(&rescue, &QTimer::timeout, [] {
        if (QMessageBox* box = qtbackend::QtMessageBox::open())
            box->button(QMessageBox::Ok)->click();
    });
    rescue.start(5000);
    screen.probe.tick(f.Timer1);
    QVERIFY2(rescue.isActive(), "the box waited for a rescue: the pad did not answer it");
    QCOMPARE(seen, QString("GAME OVER"));
    QVERIFY(!qtbackend::QtMessageBox::open());
    screen.button(pressed, false);
    QCOMPARE(f.Timer1.Interval(), 0);
    QVERIFY(!screen.widget(f.Command1)->isHidden());
}

// A pad's keys go the keyboard's way: each is a key event that arrives
// where the keyboard's arrives, widget after widget, at the window's focused
// button and, while the GAME OVER box is up, at the box's, where it steers
// nothing; and there A is the box's OK.
void PadTest::aPadsKeysArriveWhereTheKeyboardsDo()
{
    PadScreen screen(runtime_);
    Form1& f = screen.form;
    screen.probe.holdTimers(true);
    screen.plugIn();
    KeyLog log;
    using Arrivals = std::vector<KeyLog::Arrival>;
    // The keyboard's keys as the window system gives them: to the window
    // that has the keyboard, where Qt takes them to the focused widget.
    const auto rightByKeyboardThenPad = [&] {
        QWindow* focused = QGuiApplication::focusWindow();
        if (!focused)
            return std::pair<Arrivals, Arrivals>();
        log.take();
        QTest::keyPress(focused, Qt::Key_Right);
        QTest::keyRelease(focused, Qt::Key_Right);
        Arrivals keyboard = log.take();
        screen.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
        screen.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
        return std::pair<Arrivals, Arrivals>(keyboard, log.take());
    };
    const auto [keyboard, pad] = rightByKeyboardThenPad();
    QCOMPARE(keyboard.size(), std::size_t(2));
    QCOMPARE(keyboard.front().widget, screen.widget(f.Command1));
    QVERIFY(pad == keyboard);

    screen.button(SDL_CONTROLLER_BUTTON_A, true);
    screen.button(SDL_CONTROLLER_BUTTON_A, false);
    QCOMPARE(f.Timer1.Interval(), 1);
    screen.probe.tick(f.Timer1);
    crashOnNextTick(f);
    std::optional<std::pair<Arrivals, Arrivals>> inTheBox;
    QObject* boxFocus = nullptr;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = qtbackend::QtMessageBox::open();
        const auto hasTheKeyboard = [box] {
            return QGuiApplication::focusWindow() == box->windowHandle();
        };
        if (!box || !QTest::qWaitFor(hasTheKeyboard, 2000))
            return;
        boxFocus = box->focusWidget() ? box->focusWidget() : box;
        inTheBox = rightByKeyboardThenPad();
        screen.button(SDL_CONTROLLER_BUTTON_A, true);
    });
    QTimer rescue;
    rescue.setSingleShot(true);
    connect(&rescue, &QTimer::timeout, [] {
        if (QMessageBox* box = qtbackend::QtMessageBox::open())
            box->button(QMessageBox::Ok)->click();
    });
    rescue.start(5000);
    screen.probe.tick(f.Timer1);
    QVERIFY2(rescue.isActive(), "the box waited for a rescue: the pad did not answer it");
    screen.button(SDL_CONTROLLER_BUTTON_A, false);
    QVERIFY(inTheBox);
    QVERIFY(!inTheBox->first.empty());
    // The box is gone by now: the addresses alone are compared.
    QVERIFY(inTheBox->first.front().widget == boxFocus);
    QVERIFY(inTheBox->second == inTheBox->first);
    QCOMPARE(f.steer, 0.0);
}

// B is a click on 戻る while the panel is open, and nothing on the title.
void PadTest::bClosesThePanel()
{
    PadScreen screen(runtime_);
    Form1& f = screen.form;
    screen.plugIn();
    screen.button(SDL_CONTROLLER_BUTTON_B, true);
    screen.button(SDL_CONTROLLER_BUTTON_B, false);
    QVERIFY(!f.Picture2.Visible());
    QCOMPARE(f.Timer1.Interval(), 0);
    screen.click(f.Command2);
    QVERIFY(f.Picture2.Visible());
    screen.button(SDL_CONTROLLER_BUTTON_B, true);
    QVERIFY(!f.Picture2.Visible());
    screen.button(SDL_CONTROLLER_BUTTON_B, false);
    QCOMPARE(f.Timer1.Interval(), 0);
}

// With another program's window the player's, the pad presses nothing here;
// what it lets go still reaches the game, and straightens the car.
void PadTest::aPadPlaysOnlyWhileTheGameIsThePlayers()
{
    RaceScreen screen(runtime_);
    Form1& f = screen.form;
    screen.plugIn();
    screen.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    QCOMPARE(f.steer, 100.0);

    QWindowSystemInterface::handleApplicationStateChanged(Qt::ApplicationInactive);
    QCoreApplication::processEvents();
    screen.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    QCOMPARE(f.steer, 0.0);
    screen.button(SDL_CONTROLLER_BUTTON_A, true);
    screen.button(SDL_CONTROLLER_BUTTON_A, false);
    QCOMPARE(f.Timer1.Interval(), 0);
    screen.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    QCOMPARE(f.steer, 0.0);

    QWindowSystemInterface::handleApplicationStateChanged(Qt::ApplicationActive);
    QCoreApplication::processEvents();
    screen.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    screen.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    QCOMPARE(f.steer, -100.0);
    screen.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    QCOMPARE(f.steer, 0.0);
}

// No pad, no timer: the pads are read only while one is open. The pad
// plugged in is found when the devices folder changes, the pads woken by the
// watcher alone; pulled out mid-turn, it lets go of its key.
void PadTest::aPadPluggedInIsFoundAndPulledOutLetsGo()
{
    PadScreen screen(runtime_);
    Form1& f = screen.form;
    QVERIFY(!screen.pads.reading());
    screen.pad.emplace();
    QTest::qWait(20);
    QCOMPARE(screen.pads.padsOpen(), std::size_t(0));
    QFile node(screen.devices.filePath("event7"));
    QVERIFY(node.open(QIODevice::WriteOnly));
    QTRY_COMPARE_WITH_TIMEOUT(screen.pads.padsOpen(), std::size_t(1), 2000);
    QVERIFY(screen.pads.reading());
    // Read by the pads' own timer, with no help.
    screen.pad->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    QTRY_COMPARE_WITH_TIMEOUT(f.steer, 100.0, 2000);
    screen.pad->unplug();
    screen.pads.update();
    QCOMPARE(f.steer, 0.0);
    QVERIFY(f.mycar[Form1::Body].Picture() == f.mycar[Form1::GoingStraight].Picture());
    QCOMPARE(screen.pads.padsOpen(), std::size_t(0));
    QVERIFY(!screen.pads.reading());
}

// A whole game played with a pad is recorded with the pad's keys, as any
// other; Ctrl+C copies its code, and the code plays the same game back.
void PadTest::aGamePlayedWithAPadRecordsAndPlaysBack()
{
    std::optional<platform::RunRecord> run;
    std::string score;
    {
        RaceScreen screen(runtime_);
        screen.window->record(screen.race);
        screen.plugIn();
        screen.button(SDL_CONTROLLER_BUTTON_A, true);
        screen.button(SDL_CONTROLLER_BUTTON_A, false);
        screen.ticks(3);
        screen.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
        screen.ticks(20);
        screen.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
        screen.ticks(5);
        screen.stick(-0.9);
        screen.ticks(30);
        screen.stick(0);
        screen.ticks(100000);
        QCOMPARE(screen.box.shown.size(), std::size_t(1));
        score = screen.box.shown[0].prompt;
        run = screen.window->runs()->recorder().lastRun();
        QVERIFY(run);
        namespace Key = platform::KeyCode;
        using Kind = platform::RunInput::Kind;
        // A, let go after its press started the race, is Enter's release.
        const std::vector<platform::RunInput> inputs = {
            {0, Kind::KeyUp, Key::Enter, 0, false},  {3, Kind::KeyDown, Key::Right, 0, false},
            {23, Kind::KeyUp, Key::Right, 0, false}, {28, Kind::KeyDown, Key::Left, 0, false},
            {58, Kind::KeyUp, Key::Left, 0, false},
        };
        QVERIFY(run->inputs == inputs);
        QGuiApplication::clipboard()->clear();
        screen.key(QEvent::KeyPress, Qt::Key_C, false, Qt::ControlModifier);
    }
    const std::string copied = QGuiApplication::clipboard()->text().toStdString();
    QVERIFY(platform::decodeRunLink(copied).record == *run);

    RaceScreen screen(runtime_);
    screen.window->record(screen.race);
    platform::RunSession& runs = *screen.window->runs();
    std::optional<std::string> mismatch;
    runs.onPlayed = [&](const platform::RunReason& told) { mismatch = told.text(); };
    QCOMPARE(QString::fromStdString(runs.play(copied).text()), QString());
    screen.ticks(100000);
    QVERIFY(mismatch);
    QCOMPARE(QString::fromStdString(*mismatch), QString());
    QCOMPARE(screen.box.shown.size(), std::size_t(1));
    QCOMPARE(screen.box.shown[0].prompt, score);
}

ZANVIK_SCREEN_TEST_MAIN(PadTest)
#include "PadTest.moc"
