/*
 * Filters every event of the application while it lives, stops input meant for one window or the
 * widgets in it, and lets all other events through. When that window is activated, the box is
 * activated in its place.
 */
#include "WindowHold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace qtbackend {

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    // Qt offers a key as a possible shortcut before it sends the press, so this goes too.
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

} // namespace

WindowHold::WindowHold(QWidget& window, QWidget& box) : window_(window), box_(box)
{
    // Every event of the application passes here first, before the window's
    // own key preview sees it.
    QCoreApplication::instance()->installEventFilter(this);
}

WindowHold::~WindowHold()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool WindowHold::eventFilter(QObject* watched, QEvent* event)
{
    // The cast holds only for widgets, so the type test comes first; window() maps a control to
    // its top-level window.
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != &window_)
        return false;
    if (event->type() == QEvent::WindowActivate) {
        box_.activateWindow();
        return false;
    }
    return isInput(event->type());
}

} // namespace qtbackend
