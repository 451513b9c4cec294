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
    // Instead, changes only a 40 × 40 square once every period and has Qt
    // repaint it at once, as the game's window did with a tick's frame
    // before it put its frames on X11 itself: the least a window costs that
    // Qt repaints every tick.
    void repaintSquareEvery(int milliseconds);

    // Told how long each repaint took, measured as the game's window measures its own.
    std::function<void(qint64 nanoseconds)> onPaintTimed;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer timer_;
    bool square_ = false;
    bool lit_ = false;
};
