// The title state on screen, pixel for pixel where no text lies: the road
// from the client area's corner and the car at its place, as whole blocks of
// screen pixels at any display scale.
#include "tests/support/ScreenFixture.h"
#include "tests/support/WindowPixels.h"

#include "game/pictures/Pictures.h"
#include "platform/qt/QtMessageBox.h"

#include <QAbstractButton>
#include <QBackingStore>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// Counts the times the X server asks for a window to be shown again.
struct ExposeCounter : QObject {
    int exposes = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        exposes += event->type() == QEvent::Expose;
        return false;
    }
};

} // namespace

class RenderTest : public QObject {
    Q_OBJECT
public:
    explicit RenderTest(qtbackend::QtRuntime& runtime) : runtime_(runtime) {}

private slots:
    void titleStateShowsRoadAndCar();
    void stretchedPicturesScaleWithoutSmoothing();
    void repaintingOnlyWhatChangedLeavesTheWholeFrame();
    void theTickThatOpensTheBoxIsOnScreenBehindIt();
    void wholeScaleIsTheScaleOnePictureEnlarged_data();
    void wholeScaleIsTheScaleOnePictureEnlarged();
    void anUncoveredWindowShowsTheRaceAsItIs();
    void aButtonOverTheRaceKeepsItsPixels();

private:
    // What the window shows, at the display's scale: on an X server the
    // window's pixels as the server holds them, elsewhere the frame Qt keeps
    // for the window and hands to the display.
    static QImage onScreen(const Screen& screen);
    // The first picture pixel in rows [firstRow, lastRow] whose block on
    // screen at origin differs, or an empty string.
    static QString mismatch(const QImage& shot, const platform::Picture& picture, QPoint origin,
                            int firstRow, int lastRow);
    // Starts a race whose first draws are all 0.5, a straight road and
    // enemies straight down the middle, with ticks only through tick().
    static void startRace(Screen& screen, int straightDraws);
    static void tick(Screen& screen);
    qtbackend::QtRuntime& runtime_;
};

QImage RenderTest::onScreen(const Screen& screen)
{
    if (onX11())
        return xPixels(*screen.window);
    const auto* frame = dynamic_cast<const QImage*>(screen.window->backingStore()->paintDevice());
    // A copy of the pixels: at a display scale other than 1 the frame only
    // wraps Qt's own buffer, which the next repaint overwrites.
    return frame ? frame->copy() : QImage();
}

QString RenderTest::mismatch(const QImage& shot, const platform::Picture& picture, QPoint origin,
                             int firstRow, int lastRow)
{
    const int scale = qRound(shot.devicePixelRatio());
    for (int y = firstRow; y <= lastRow; ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QPoint at = origin + QPoint(x, y);
            if (!QRect(0, 0, 294, 275).contains(at))
                continue;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    const QRgb seen = shot.pixel(at.x() * scale + dx, at.y() * scale + dy);
                    if (seen != picture.pixel(x, y))
                        return QString("%1 pixel %2,%3: %4 on screen at %5,%6")
                            .arg(QString::fromStdString(picture.id()))
                            .arg(x)
                            .arg(y)
                            .arg(seen, 8, 16)
                            .arg(at.x())
                            .arg(at.y());
                }
        }
    return QString();
}

void RenderTest::startRace(Screen& screen, int straightDraws)
{
    for (int draw = 0; draw < straightDraws; ++draw)
        screen.form.random().queue(0.5);
    screen.click(screen.form.Command1);
    // The real timer's ticks would move the race on behind the test's back.
    screen.probe.holdTimers(true);
}

void RenderTest::tick(Screen& screen)
{
    screen.probe.tick(screen.form.Timer1);
    QCoreApplication::processEvents();
}

void RenderTest::titleStateShowsRoadAndCar()
{
    Screen screen(runtime_);
    const QImage shot = screen.shot().convertToFormat(QImage::Format_RGB32);
    const int scale = qRound(qApp->devicePixelRatio());
    QCOMPARE(shot.size(), QSize(294, 275) * scale);
    QCOMPARE(qRound(shot.devicePixelRatio()), scale);
    // The road, from under the score bar down to the top of the buttons.
    const QString road = mismatch(shot, pictures::roadStraight(), {0, 0}, 29, 183);
    QVERIFY2(road.isEmpty(), qPrintable(road));
    // The body's rows above the wheel strip, and the strip itself.
    const QString body = mismatch(shot, pictures::carStraight(), {133, 200}, 0, 7);
    QVERIFY2(body.isEmpty(), qPrintable(body));
    const QString wheels = mismatch(shot, pictures::wheelsA(), {133, 208}, 0, 9);
    QVERIFY2(wheels.isEmpty(), qPrintable(wheels));
    // The bar across the top in light cyan.
    QCOMPARE(shot.pixel(150 * scale, 20 * scale), qRgb(0x80, 0xFF, 0xFF));
}

void RenderTest::stretchedPicturesScaleWithoutSmoothing()
{
    Screen screen(runtime_);
    // A board at twice its natural size: every board pixel a 2 × 2 block.
    platform::Image& board = screen.form.hboard;
    board.setWidth(960);
    board.setHeight(960);
    board.Move(600, 1500);
    QTest::qWait(20);
    const QImage shot = screen.shot().convertToFormat(QImage::Format_RGB32);
    const int scale = qRound(shot.devicePixelRatio());
    const platform::Picture& picture = pictures::board();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const QRgb seen = shot.pixel((40 + x) * scale, (100 + y) * scale);
            QVERIFY2(seen == picture.pixel(x / 2, y / 2),
                     qPrintable(QString("board block %1,%2").arg(x).arg(y)));
        }
}

void RenderTest::repaintingOnlyWhatChangedLeavesTheWholeFrame()
{
    // After every tick the window repaints only the places that changed. What
    // the screen then holds must be what a repaint of the whole window draws.
    Screen screen(runtime_);
    Form1& f = screen.form;
    // The car weaves on the left half of a straight road.
    startRace(screen, 60);
    for (int tick = 1; tick <= 400; ++tick) {
        const int phase = tick % 40;
        if (phase == 1 || phase == 31)
            screen.key(QEvent::KeyPress, Qt::Key_Left);
        if (phase == 21)
            screen.key(QEvent::KeyPress, Qt::Key_Right);
        RenderTest::tick(screen);
        if (phase != 0)
            continue;
        QVERIFY(f.Command1.Visible() == false); // still the same game
        QCOMPARE(onScreen(screen).convertToFormat(QImage::Format_RGB32),
                 screen.shot().convertToFormat(QImage::Format_RGB32));
    }
    QCOMPARE(f.frame, 404.0);
}

void RenderTest::theTickThatOpensTheBoxIsOnScreenBehindIt()
{
    // A tick repaints what it changed once it is over, but the tick that
    // meets the enemy opens the GAME OVER box before it ends: what it moved
    // so far, the crash over the car, must be on screen behind the box, as a
    // whole repaint draws it.
    Screen screen(runtime_);
    Form1& f = screen.form;
    startRace(screen, 0);
    for (int n = 0; n < 3; ++n)
        tick(screen);
    f.enemydrift = 0;
    f.enemyx = f.carx;
    f.enemyy = 2900 - 100 - std::floor((f.frame + 1) / 10);
    QImage shown;
    QImage whole;
    QPoint crashAt;
    QTimer watcher;
    int modalSeen = 0;
    connect(&watcher, &QTimer::timeout, [&] {
        QMessageBox* box = qtbackend::QtMessageBox::open();
        if (!box || ++modalSeen < 5)
            return;
        shown = onScreen(screen);
        whole = screen.shot();
        crashAt = screen.window->pixelRect(f.crash).topLeft();
        box->button(QMessageBox::Ok)->click();
    });
    watcher.start(5);
    screen.probe.tick(f.Timer1);
    QCOMPARE(f.Timer1.Interval(), 0); // the game is over
    QVERIFY(!whole.isNull());
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
             whole.convertToFormat(QImage::Format_RGB32));
    // A repaint shows the frame as last drawn: the crash shows only if the
    // frame was drawn before the box opened.
    shown.setDevicePixelRatio(whole.devicePixelRatio());
    const platform::Picture& crash = pictures::crash();
    const QString behind = mismatch(shown, crash, crashAt, 0, crash.height() - 1);
    QVERIFY2(behind.isEmpty(), qPrintable(behind));
}

void RenderTest::wholeScaleIsTheScaleOnePictureEnlarged_data()
{
    QTest::addColumn<bool>("panelOpen");
    QTest::newRow("title: road, car, score bar") << false;
    QTest::newRow("how-to-play panel") << true;
}

void RenderTest::wholeScaleIsTheScaleOnePictureEnlarged()
{
    // At a whole display scale every pixel of the window is a block of
    // screen pixels of the colour it has at scale 1: the road, the bar and
    // its edges, the panel. Text is drawn finer, and the style draws the
    // buttons, so neither counts: text is black on its box.
    QFETCH(bool, panelOpen);
    Screen screen(runtime_);
    if (panelOpen)
        screen.click(screen.form.Command2);
    const int scale = qRound(screen.window->devicePixelRatio());
    if (scale == 1)
        QSKIP("at scale 1 there is nothing to enlarge");
    QImage one(screen.window->size(), QImage::Format_RGB32);
    screen.window->render(&one);
    const QImage shot = screen.shot().convertToFormat(QImage::Format_RGB32);
    QList<QRect> buttons;
    QList<QRect> textBoxes;
    for (const platform::Control* c : screen.form.controls()) {
        const QWidget* w = screen.widget(*c);
        if (!w || !w->isVisible())
            continue;
        (c->kind() == platform::Control::Kind::CommandButton ? buttons : textBoxes)
            << screen.window->pixelRect(*c);
    }
    const auto blockHasBlack = [&](int x, int y) {
        for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx)
                if (shot.pixel(x * scale + dx, y * scale + dy) == qRgb(0, 0, 0))
                    return true;
        return one.pixel(x, y) == qRgb(0, 0, 0);
    };
    const auto inAny = [](const QList<QRect>& rects, QPoint p) {
        return std::any_of(rects.begin(), rects.end(),
                           [p](const QRect& r) { return r.contains(p); });
    };
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) {
            if (inAny(buttons, {x, y}) || (inAny(textBoxes, {x, y}) && blockHasBlack(x, y)))
                continue;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    const QRgb seen = shot.pixel(x * scale + dx, y * scale + dy);
                    if (seen != one.pixel(x, y))
                        QFAIL(qPrintable(QString("pixel %1,%2 is %3 at scale 1, %4 in its block")
                                             .arg(x)
                                             .arg(y)
                                             .arg(one.pixel(x, y), 8, 16)
                                             .arg(seen, 8, 16)));
                }
        }
}

void RenderTest::anUncoveredWindowShowsTheRaceAsItIs()
{
    // The race's frames may reach the display without passing through the
    // frame Qt keeps for the window. When the window is uncovered, what it
    // shows must still be the race as it is, not the frame Qt kept.
    if (!onX11())
        QSKIP("only a real X server uncovers a window");
    Screen screen(runtime_);
    Form1& f = screen.form;
    startRace(screen, 0);
    for (int n = 0; n < 60; ++n)
        tick(screen);
    QCOMPARE(f.Command1.Visible(), false); // still the same game
    // The X server asks for the whole window again, as it does when another
    // window is lifted off it.
    ExposeCounter counter;
    screen.window->windowHandle()->installEventFilter(&counter);
    xcb_clear_area(xConnection(), 1, xcb_window_t(screen.window->winId()), 0, 0, 0, 0);
    xcb_flush(xConnection());
    QTRY_VERIFY(counter.exposes > 0);
    QCoreApplication::processEvents();
    QCOMPARE(onScreen(screen).convertToFormat(QImage::Format_RGB32),
             screen.shot().convertToFormat(QImage::Format_RGB32));
}

void RenderTest::aButtonOverTheRaceKeepsItsPixels()
{
    // A button shown during the race lies above the road: the car driving
    // under it changes nothing of the button, whichever way the race's
    // frames reach the display.
    Screen screen(runtime_);
    Form1& f = screen.form;
    startRace(screen, 10);
    f.Command2.setVisible(true);
    screen.key(QEvent::KeyPress, Qt::Key_Right);
    const QRect button = screen.window->pixelRect(f.Command2);
    bool under = false;
    for (int n = 0; n < 30; ++n) {
        tick(screen);
        under = under || button.intersects(screen.window->pixelRect(f.mycar[0]));
    }
    QVERIFY(under);
    QCOMPARE(onScreen(screen).convertToFormat(QImage::Format_RGB32),
             screen.shot().convertToFormat(QImage::Format_RGB32));
}

ZANVIK_SCREEN_TEST_MAIN(RenderTest)
#include "RenderTest.moc"
