#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

// An empty window of the game's size (294 × 275 pixels): what Qt alone costs
// to keep a window of that size on screen and repaint it. The game's own
// costs are held against it.
class EmptyWindow : public QWidget {
    Q_OBJECT
public:
    EmptyWindow();

    // Repaints the whole window once every period, as the game's timer ticks.
    void repaintEvery(int milliseconds);

    // Told how long each repaint took, measured as the game's window measures its own.
    std::function<void(qint64 nanoseconds)> onPaintTimed;

protected:
    bool event(QEvent* event) override;

private:
    QTimer timer_;
};
