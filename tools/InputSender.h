#pragma once

#include <QEvent>
#include <QPoint>

class QWidget;

namespace qtbackend {
class QtFormWindow;
}

// Real keys and clicks, delivered where the window system would deliver
// them: a key to the focused widget of the window that has the keyboard, a
// click to whatever widget lies on top at that point, unless a modal box
// holds the window back.
class InputSender {
public:
    explicit InputSender(qtbackend::QtFormWindow& window) : window_(window) {}

    // A KeyPress or KeyRelease of a Qt key; Shift and Ctrl stay held between
    // their own press and release.
    void key(QEvent::Type type, int qtKey, bool autoRepeat);
    // A left click at a point of the client area, in pixels.
    void click(QPoint point);

private:
    QWidget* keyTarget() const;
    void holdModifier(QEvent::Type type, int qtKey);

    qtbackend::QtFormWindow& window_;
    Qt::KeyboardModifiers held_;
    int timestamp_ = 0;
};
