// The GAME OVER box as the player meets it: wide enough for its title in a
// window manager's title bar, one plain OK button, the keys that answer it,
// and the game's window held back while it is up. Input and the close request
// come the way the window system delivers them. Closing the game's window
// must end the game even while the box is up, whatever the platform.
#include "tests/support/ScreenFixture.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <functional>

namespace {

using Sync = QWindowSystemInterface::SynchronousDelivery;

QMessageBox* openBox()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
            return box;
    return nullptr;
}

// A style that puts icons on a dialog's standard buttons, as some desktops' styles do.
class ButtonIconStyle : public QProxyStyle {
public:
    ButtonIconStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

void pressKey(QWindow* window, int key)
{
    const QString text = key == Qt::Key_Return ? "\r" : key == Qt::Key_Space ? " " : "";
    QWindowSystemInterface::handleKeyEvent<Sync>(window, QEvent::KeyPress, key, {}, text);
    QWindowSystemInterface::handleKeyEvent<Sync>(window, QEvent::KeyRelease, key, {}, text);
}

void clickAt(QWindow* window, QPoint point)
{
    const QPointF global = window->mapToGlobal(QPointF(point));
    QWindowSystemInterface::handleMouseEvent<Sync>(window, point, global, Qt::LeftButton,
                                                   Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Sync>(window, point, global, Qt::NoButton,
                                                   Qt::LeftButton, QEvent::MouseButtonRelease);
}

} // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT
public:
    explicit MessageBoxTest(qtbackend::QtRuntime& runtime) : runtime_(runtime) {}

private slots:
    void boxShowsItsTitleAndOnePlainButton();
    void keysAnswerTheBox_data();
    void keysAnswerTheBox();
    void gameWindowTakesNoInputWhileTheBoxIsUp();
    // Last: ending the game ends every event loop of this test program too.
    void closingTheWindowEndsTheGameWhileTheBoxIsUp();

private:
    // Opens the box over the title screen, as the game does at its end, runs
    // act once inside it and waits until the box has gone.
    static void insideTheBox(Screen& screen, const std::function<void(QMessageBox&)>& act);
    qtbackend::QtRuntime& runtime_;
};

void MessageBoxTest::insideTheBox(Screen& screen, const std::function<void(QMessageBox&)>& act)
{
    bool acted = false;
    QTimer watcher;
    watcher.setInterval(5);
    connect(&watcher, &QTimer::timeout, [&] {
        QMessageBox* box = openBox();
        if (acted || !box || !box->isActiveWindow())
            return;
        acted = true;
        act(*box);
        // Whatever act found, the box goes, so that a failure cannot hang the test.
        if (box->isVisible())
            box->done(0);
    });
    watcher.start();
    QTimer::singleShot(0, [&] { screen.form.MsgBox("SCORE 12", "GAME OVER"); });
    QTRY_VERIFY_WITH_TIMEOUT(acted && !openBox(), 5000);
}

void MessageBoxTest::boxShowsItsTitleAndOnePlainButton()
{
    Screen screen(runtime_);
    const QString styleBefore = QApplication::style()->name();
    QApplication::setStyle(new ButtonIconStyle);
    insideTheBox(screen, [](QMessageBox& box) {
        QCOMPARE(box.windowTitle(), QString("GAME OVER"));
        QCOMPARE(box.text(), QString("SCORE 12"));
        QCOMPARE(box.icon(), QMessageBox::NoIcon);
        QVERIFY(box.iconPixmap().isNull());
        QCOMPARE(box.buttons().size(), 1);
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        QVERIFY(ok);
        QCOMPARE(ok->text().remove('&'), QString("OK"));
        QVERIFY2(ok->icon().isNull(), "the OK button carries the style's icon");
        // A window manager's title bar holds its buttons besides the title:
        // 120 pixels showed only "…".
        QVERIFY2(box.width() >= 180, qPrintable(QString::number(box.width())));
        ok->click();
    });
    QApplication::setStyle(QStyleFactory::create(styleBefore));
}

void MessageBoxTest::keysAnswerTheBox_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void MessageBoxTest::keysAnswerTheBox()
{
    QFETCH(int, key);
    Screen screen(runtime_);
    insideTheBox(screen, [key](QMessageBox& box) {
        // The keyboard is the box's while it is up.
        QCOMPARE(QGuiApplication::focusWindow(), box.windowHandle());
        pressKey(QGuiApplication::focusWindow(), key);
        QVERIFY(!box.isVisible());
    });
    // The title screen again, untouched: no race began.
    QCOMPARE(screen.form.Timer1.Interval(), 0);
}

void MessageBoxTest::gameWindowTakesNoInputWhileTheBoxIsUp()
{
    Screen screen(runtime_);
    Form1& f = screen.form;
    const double steer = f.steer;
    insideTheBox(screen, [&](QMessageBox& box) {
        // Even if the window manager hands the game's window the keyboard or
        // a click, the game sees neither: START stays unpressed.
        QWindow* game = screen.window->windowHandle();
        clickAt(game, screen.window->centre(f.Command1));
        pressKey(game, Qt::Key_Return);
        QWindowSystemInterface::handleKeyEvent<Sync>(game, QEvent::KeyPress, Qt::Key_Left, {});
        QCoreApplication::processEvents();
        QCOMPARE(f.Timer1.Interval(), 0);
        QCOMPARE(f.steer, steer);
        QVERIFY(box.isVisible());
        // The game's window activated: the box takes the keyboard back.
        QWindowSystemInterface::handleWindowActivated<Sync>(game);
        QTRY_COMPARE(QGuiApplication::focusWindow(), box.windowHandle());
        box.button(QMessageBox::Ok)->click();
    });
    QCOMPARE(f.Timer1.Interval(), 0);
    QVERIFY(!screen.widget(f.Command1)->isHidden());
}

void MessageBoxTest::closingTheWindowEndsTheGameWhileTheBoxIsUp()
{
    Screen screen(runtime_);
    // This loop stands for the game's own: closing the window must end it.
    QEventLoop game;
    bool requested = false;
    QTimer watcher;
    watcher.setInterval(5);
    connect(&watcher, &QTimer::timeout, [&] {
        if (requested || !openBox())
            return;
        requested = true;
        // The request behind a title bar's close button, as every platform
        // plugin hands it to Qt.
        QWindowSystemInterface::handleCloseEvent<Sync>(screen.window->windowHandle());
    });
    watcher.start();
    QTimer::singleShot(0, [&] { screen.form.MsgBox("SCORE 12", "GAME OVER"); });
    // Should the request be lost, answer the box so that the test can end.
    QTimer lost;
    lost.setSingleShot(true);
    connect(&lost, &QTimer::timeout, [&] {
        if (QMessageBox* box = openBox())
            box->button(QMessageBox::Ok)->click();
        game.exit(1);
    });
    lost.start(5000);
    QCOMPARE(game.exec(), 0);
    QVERIFY(requested);
    QVERIFY(!openBox());
    QVERIFY(!screen.window->isVisible());
}

ZANVIK_SCREEN_TEST_MAIN(MessageBoxTest)
#include "MessageBoxTest.moc"
