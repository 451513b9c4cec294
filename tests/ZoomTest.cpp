// The window made bigger: whole steps of the zoom keys and their limits, the
// whole screen, the buttons and the mouse pointer at every size, and a race's
// frame as the scale-1 frame's pixels in square blocks, also on a real X
// server of 1920 × 1080.
#include "tests/support/ScreenFixture.h"
#include "tests/support/WindowPixels.h"

#include "platform/input/KeyCode.h"
#include "platform/qt/QtMessageBox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <vector>

namespace {

// Every key that reached the window's key procedure.
struct KeysHeard : platform::FormObserver {
    struct Key {
        bool down;
        int code;
        int shift;
    };
    std::vector<Key> keys;
    platform::Form& form;
    explicit KeysHeard(platform::Form& f) : form(f) { form.addObserver(this, Rank::Tool); }
    ~KeysHeard() override { form.removeObserver(this); }
    void keyDownRan(std::int16_t code, std::int16_t shift, bool) override
    {
        keys.push_back({true, code, shift});
    }
    void keyUpRan(std::int16_t code, std::int16_t shift) override
    {
        keys.push_back({false, code, shift});
    }
};

constexpr QSize Client(294, 275);
// Both races are reseeded with this, and run tick for tick alike.
constexpr std::uint64_t Seed = 2026;
constexpr int RaceTicks = 150;

} // namespace

class ZoomTest : public QObject {
    Q_OBJECT
public:
    explicit ZoomTest(qtbackend::QtRuntime& runtime) : runtime_(runtime) {}

private slots:
    void initTestCase() { qtbackend::QtRuntime::quietSizeHintNotes(); }
    void windowKeysChangeTheSizeAndReachTheGame_data();
    void windowKeysChangeTheSizeAndReachTheGame();
    void theZoomStopsAtWhatTheScreenHolds();
    void buttonsAnswerAtTheirScaledPlaces_data();
    void buttonsAnswerAtTheirScaledPlaces();
    void thePointerHidesWhileARaceRunsOnTheWholeScreen();
    void aRacingFrameIsTheScaleOneFrameEnlarged_data();
    void aRacingFrameIsTheScaleOneFrameEnlarged();

private:
    // A race from a fixed seed, ticked by hand, and its last frame as the
    // window shows it.
    static QImage race(Screen& screen);
    qtbackend::QtRuntime& runtime_;
};

void ZoomTest::windowKeysChangeTheSizeAndReachTheGame_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("zoomBefore");
    QTest::addColumn<bool>("fullBefore");
    QTest::addColumn<int>("zoomAfter");
    QTest::addColumn<bool>("fullAfter");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers none;
    QTest::newRow("Ctrl and =") << int(Qt::Key_Equal) << ctrl << 1 << false << 2 << false;
    QTest::newRow("Ctrl, Shift and + on the = key")
        << int(Qt::Key_Plus) << (ctrl | Qt::ShiftModifier) << 1 << false << 2 << false;
    QTest::newRow("Ctrl and the keypad's +")
        << int(Qt::Key_Plus) << (ctrl | Qt::KeypadModifier) << 1 << false << 2 << false;
    QTest::newRow("Ctrl and - down a step")
        << int(Qt::Key_Minus) << ctrl << 2 << false << 1 << false;
    QTest::newRow("Ctrl and - at the game's size")
        << int(Qt::Key_Minus) << ctrl << 1 << false << 1 << false;
    QTest::newRow("Ctrl and 0") << int(Qt::Key_0) << ctrl << 2 << false << 1 << false;
    QTest::newRow("= alone is only a key")
        << int(Qt::Key_Equal) << none << 1 << false << 1 << false;
    QTest::newRow("Ctrl, Alt and = is only a key")
        << int(Qt::Key_Equal) << (ctrl | Qt::AltModifier) << 1 << false << 1 << false;
    QTest::newRow("F11 to the whole screen") << int(Qt::Key_F11) << none << 2 << false << 2 << true;
    QTest::newRow("F11 back to the window") << int(Qt::Key_F11) << none << 2 << true << 2 << false;
    QTest::newRow("Alt and Enter to the whole screen")
        << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier) << 1 << false << 1 << true;
    QTest::newRow("Ctrl and = on the whole screen keeps it")
        << int(Qt::Key_Equal) << ctrl << 1 << true << 2 << true;
}

// Each key changes the window, and the game hears it press and let go as
// any key: its release straightens the car held to the left.
void ZoomTest::windowKeysChangeTheSizeAndReachTheGame()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, zoomBefore);
    QFETCH(bool, fullBefore);
    QFETCH(int, zoomAfter);
    QFETCH(bool, fullAfter);
    Screen screen(runtime_);
    qtbackend::QtFormWindow& window = *screen.window;
    window.setZoom(zoomBefore);
    window.setFullScreen(fullBefore);
    screen.key(QEvent::KeyPress, Qt::Key_Left);
    QCOMPARE(screen.form.steer, -100.0);
    KeysHeard heard(screen.form);
    screen.key(QEvent::KeyPress, Qt::Key(key), false, modifiers);
    QCOMPARE(window.zoom(), zoomAfter);
    QCOMPARE(window.fullScreen(), fullAfter);
    QTRY_COMPARE(window.size(),
                 fullAfter ? window.screen()->geometry().size() : Client * zoomAfter);
    if (!fullAfter)
        QCOMPARE(window.minimumSize(), window.maximumSize());
    screen.key(QEvent::KeyRelease, Qt::Key(key), false, modifiers);
    QCOMPARE(screen.form.steer, 0.0);
    QCOMPARE(heard.keys.size(), std::size_t(2));
    const int code = qtbackend::keyCode(key);
    const int shift = qtbackend::shiftState(modifiers);
    QVERIFY(heard.keys[0].down && !heard.keys[1].down);
    for (const KeysHeard::Key& k : heard.keys) {
        QCOMPARE(k.code, code);
        QCOMPARE(k.shift, shift);
    }
}

// Qt's offscreen screen is 800 × 600: twice the game's size is the most it
// holds. A scale asked for beyond that is brought down to it, and a held
// key's repeats take no further steps.
void ZoomTest::theZoomStopsAtWhatTheScreenHolds()
{
    Screen screen(runtime_);
    qtbackend::QtFormWindow& window = *screen.window;
    const QSize room = window.screen()->availableGeometry().size();
    const int most = std::min(room.width() / Client.width(), room.height() / Client.height());
    QCOMPARE(window.maxZoom(), most);
    window.setZoom(most + 5);
    QCOMPARE(window.zoom(), most);
    QCOMPARE(window.size(), Client * most);
    screen.key(QEvent::KeyPress, Qt::Key_Equal, false, Qt::ControlModifier);
    QCOMPARE(window.zoom(), most);
    window.setZoom(0);
    QCOMPARE(window.zoom(), 1);
    screen.key(QEvent::KeyPress, Qt::Key_Equal, false, Qt::ControlModifier);
    screen.key(QEvent::KeyPress, Qt::Key_Equal, true, Qt::ControlModifier);
    QCOMPARE(window.zoom(), 2);
    // The whole screen: the largest whole scale, centred.
    window.setFullScreen(true);
    const QSize screenSize = window.screen()->geometry().size();
    QTRY_COMPARE(window.size(), screenSize);
    const int fits =
        std::min(screenSize.width() / Client.width(), screenSize.height() / Client.height());
    QCOMPARE(window.placement().scale, fits);
    QCOMPARE(window.placement().origin, QPoint((screenSize.width() - Client.width() * fits) / 2,
                                               (screenSize.height() - Client.height() * fits) / 2));
}

void ZoomTest::buttonsAnswerAtTheirScaledPlaces_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("twice the size") << false;
    QTest::newRow("the whole screen") << true;
}

// The native buttons lie where the window's rules place them, enlarged with
// their text; a click at the enlarged place of 遊び方 opens the panel, one
// at 戻る's closes it, one at START's starts the race.
void ZoomTest::buttonsAnswerAtTheirScaledPlaces()
{
    QFETCH(bool, full);
    Screen screen(runtime_);
    qtbackend::QtFormWindow& window = *screen.window;
    Form1& f = screen.form;
    window.setZoom(2);
    window.setFullScreen(full);
    if (full)
        QTRY_COMPARE(window.size(), window.screen()->geometry().size());
    const qtbackend::ClientPlacement placement = window.placement();
    QVERIFY(placement.scale >= 2);
    const int fontSize = QApplication::font().pixelSize();
    for (const platform::CommandButton* button : {&f.Command1, &f.Command2}) {
        QWidget* widget = screen.widget(*button);
        QCOMPARE(widget->geometry(), placement.toWindow(platform::WindowRules(f).place(*button)));
        QCOMPARE(widget->font().pixelSize(), fontSize * placement.scale);
        QCOMPARE(window.childAt(window.centre(*button)), widget);
    }
    screen.click(f.Command2);
    QVERIFY(f.Picture2.Visible());
    // 戻る lies on the panel, placed from the panel's enlarged corner.
    QCOMPARE(screen.widget(f.Command3)->mapTo(&window, QPoint(0, 0)),
             window.pixelRect(f.Command3).topLeft());
    screen.click(f.Command3);
    QVERIFY(!f.Picture2.Visible());
    screen.click(f.Command1);
    QVERIFY(!f.Command1.Visible());
    QVERIFY(f.Timer1.Interval() > 0);
}

// On the whole screen the pointer hides while a race runs, and shows on the
// title screen, in the window, and for the GAME OVER box.
void ZoomTest::thePointerHidesWhileARaceRunsOnTheWholeScreen()
{
    Screen screen(runtime_);
    qtbackend::QtFormWindow& window = *screen.window;
    Form1& f = screen.form;
    const auto hidden = [&] { return window.cursor().shape() == Qt::BlankCursor; };
    window.setFullScreen(true);
    QVERIFY(!hidden());
    screen.click(f.Command1);
    screen.probe.holdTimers(true);
    QVERIFY(hidden());
    window.setFullScreen(false);
    QVERIFY(!hidden());
    window.setFullScreen(true);
    QVERIFY(hidden());
    // The enemy straight onto the car: the next tick ends the race.
    f.enemydrift = 0;
    f.enemyx = f.carx;
    f.enemyy = 2900 - 100 - std::floor((f.frame + 1) / 10);
    bool hiddenWithTheBox = true;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, [&] {
        if (QMessageBox* box = qtbackend::QtMessageBox::open()) {
            hiddenWithTheBox = hidden();
            box->button(QMessageBox::Ok)->click();
        }
    });
    watcher.start(5);
    screen.probe.tick(f.Timer1);
    QCOMPARE(f.Timer1.Interval(), 0);
    QVERIFY(!hiddenWithTheBox);
    QVERIFY(!hidden());
}

QImage ZoomTest::race(Screen& screen)
{
    screen.form.random().reseed(Seed);
    screen.click(screen.form.Command1);
    screen.probe.holdTimers(true);
    // Each tick's frame goes out before the next, as between the real timer's ticks.
    for (int tick = 0; tick < RaceTicks; ++tick) {
        screen.probe.tick(screen.form.Timer1);
        QCoreApplication::processEvents();
    }
    // On X the window's pixels as the server holds them; elsewhere as Qt paints them.
    return onX11() ? xPixels(*screen.window) : screen.shot().convertToFormat(QImage::Format_RGB32);
}

void ZoomTest::aRacingFrameIsTheScaleOneFrameEnlarged_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("full");
    QTest::newRow("scale 2") << 2 << false;
    QTest::newRow("scale 3") << 3 << false;
    QTest::newRow("the whole screen") << 1 << true;
}

// At every scale each pixel of the scale-1 frame of a race is a uniform
// square of the window's, the score's text included, and on the whole screen
// black lies around the game. On a real X server of 1920 × 1080 the race's
// frames go to the server their own way, a tick's changes at a time; on
// Qt's offscreen platform the window paints them.
void ZoomTest::aRacingFrameIsTheScaleOneFrameEnlarged()
{
    QFETCH(int, zoom);
    QFETCH(bool, full);
    QImage one;
    {
        Screen screen(runtime_);
        one = race(screen);
        QCOMPARE(one.size(), Client);
    }
    Screen screen(runtime_);
    qtbackend::QtFormWindow& window = *screen.window;
    const QSize screenSize = window.screen()->geometry().size();
    if (zoom > window.maxZoom())
        QSKIP("the screen holds no window this large");
    window.setZoom(zoom);
    window.setFullScreen(full);
    QTRY_COMPARE(window.size(), full ? screenSize : Client * zoom);
    // The X server shows the window's new size once it has sent its
    // exposures and Qt has painted them.
    if (onX11()) {
        bool shown = false;
        for (int wait = 0; wait < 40 && !shown; ++wait) {
            QTest::qWait(50);
            shown = xPixels(window) == screen.shot().convertToFormat(QImage::Format_RGB32);
        }
        QVERIFY2(shown, "the X server never showed the window as Qt paints it");
    }
    const QImage shot = race(screen);
    QCOMPARE(shot.size(), window.size());
    const qtbackend::ClientPlacement placement = window.placement();
    const qtbackend::ClientPlacement expected =
        full ? qtbackend::ClientPlacement::fitted(screenSize, Client)
             : qtbackend::ClientPlacement{zoom, {}};
    QVERIFY(placement == expected);
    if (onX11() && full)
        QVERIFY(placement == (qtbackend::ClientPlacement{3, {519, 127}}));
    if (qEnvironmentVariableIsSet("ZOOM_TEST_SHOTS"))
        shot.save(qEnvironmentVariable("ZOOM_TEST_SHOTS") + "/" +
                  QString(QTest::currentDataTag()).replace(' ', '-') + ".png");
    const QRect game(placement.origin, Client * placement.scale);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QPoint inGame = QPoint(x, y) - game.topLeft();
            const QRgb want = game.contains(x, y) ? one.pixel(inGame.x() / placement.scale,
                                                              inGame.y() / placement.scale)
                                                  : qRgb(0, 0, 0);
            if (shot.pixel(x, y) != want)
                QFAIL(qPrintable(QString("window pixel %1,%2 is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(shot.pixel(x, y), 8, 16)
                                     .arg(want, 8, 16)));
        }
}

ZANVIK_SCREEN_TEST_MAIN(ZoomTest)
#include "ZoomTest.moc"
