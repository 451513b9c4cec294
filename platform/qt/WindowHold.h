#pragma once

#include <QObject>

class QWidget;

namespace qtbackend {

// Holds the game's window back while its message box is up, as a modal box
// does: no key or click reaches the window or its controls, and when the
// window is activated the box takes the keyboard back. Qt's own modality
// would also drop the window system's close request for the window, and
// closing the window must end the game at any moment.
class WindowHold : public QObject {
public:
    WindowHold(QWidget& window, QWidget& box);
    ~WindowHold() override;

    WindowHold(const WindowHold&) = delete;
    WindowHold& operator=(const WindowHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QWidget& box_;
};

} // namespace qtbackend
