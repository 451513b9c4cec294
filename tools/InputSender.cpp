#include "InputSender.h"

#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtMessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWindow>
#include <QtTest/qtestmouse.h>

namespace {

// Far enough apart that two clicks never make a double click.
constexpr int ClickSpacingMs = 1000;

QString textOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        const QChar letter(qtKey);
        return modifiers & Qt::ShiftModifier ? QString(letter) : QString(letter.toLower());
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return QString(QChar(qtKey));
    switch (qtKey) {
    case Qt::Key_Space:
        return QStringLiteral(" ");
    case Qt::Key_Return:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Escape:
        return QString(QChar(0x1b));
    default:
        return {};
    }
}

} // namespace

void InputSender::key(QEvent::Type type, int qtKey, bool autoRepeat)
{
    holdModifier(type, qtKey);
    QKeyEvent event(type, qtKey, held_, textOf(qtKey, held_), autoRepeat);
    QCoreApplication::sendEvent(keyTarget(), &event);
}

void InputSender::holdModifier(QEvent::Type type, int qtKey)
{
    const Qt::KeyboardModifier modifier = qtKey == Qt::Key_Shift     ? Qt::ShiftModifier
                                          : qtKey == Qt::Key_Control ? Qt::ControlModifier
                                                                     : Qt::NoModifier;
    if (modifier != Qt::NoModifier)
        held_.setFlag(modifier, type == QEvent::KeyPress);
}

QWidget* InputSender::keyTarget() const
{
    // A modal box takes the keyboard while it is up; otherwise the window's
    // focused widget gets the key first, and the window's key preview sees
    // it there.
    QWidget* top = qtbackend::QtMessageBox::open();
    if (!top)
        top = &window_;
    QWidget* focused = top->focusWidget();
    return focused ? focused : top;
}

void InputSender::click(QPoint point)
{
    // Through the window system's own input handling, so that a modal box blocks the
    // click and the widget on top at the point gets it.
    QWindow* handle = window_.windowHandle();
    const QPointF local(point);
    const QPointF global = handle->mapToGlobal(local);
    timestamp_ += ClickSpacingMs;
    qt_handleMouseEvent(handle, local, global, Qt::LeftButton, Qt::LeftButton,
                        QEvent::MouseButtonPress, held_, timestamp_);
    qt_handleMouseEvent(handle, local, global, Qt::NoButton, Qt::LeftButton,
                        QEvent::MouseButtonRelease, held_, timestamp_ + 1);
}
