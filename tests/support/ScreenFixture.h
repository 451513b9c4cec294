#pragma once

#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtRuntime.h"
#include "platform/qt/WindowProbe.h"
#include "tests/support/RaceFixture.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>

// The game's window on screen (Qt's offscreen platform in most tests), shown
// as the game shows it: Load first, then the window.
struct Screen {
    Form1 form;
    std::unique_ptr<qtbackend::QtFormWindow> window;
    // Ticks one at a time, when a test holds the window's own timer back.
    qtbackend::WindowProbe probe;

    explicit Screen(qtbackend::QtRuntime& runtime) : window(runtime.attach(form)), probe(*window)
    {
        form.load();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the window never showed");
        // Keys go to the active window: on an X server with no window
        // manager, nothing makes it active but the window itself.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("the window never became active");
    }

    QWidget* widget(const platform::Control& control) const { return window->widgetFor(control); }

    // A real left click at a point of the client area, reaching whatever
    // widget lies on top there.
    void clickAt(QPoint point) const
    {
        QWidget* target = window->childAt(point);
        if (!target)
            target = window.get();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window.get(), point));
    }
    void click(const platform::Control& control) const { clickAt(window->centre(control)); }

    // A real key event, sent where the platform sends keys: to the focused widget.
    void key(QEvent::Type type, Qt::Key key, bool autoRepeat = false,
             Qt::KeyboardModifiers modifiers = {}) const
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(target, &event);
    }

    QImage shot() const { return window->grab().toImage(); }
};

// The runtime lives for the whole test program, as it does for the game.
#define ZANVIK_SCREEN_TEST_MAIN(TestClass)                                                         \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        qtbackend::QtRuntime runtime(argc, argv);                                                  \
        TestClass test(runtime);                                                                   \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
