#pragma once

#include "platform/painter/Compositor.h"

#include <QRegion>

#include <memory>

class QPainter;

namespace platform {
class Form;
}

namespace qtbackend {

class QtFormWindow;
class QtTextFace;
class X11Presenter;

// Puts what the painter drew on the screen. The painter follows the form by
// itself; told that something changed, this has it draw what the change
// left to draw, and shows that region of its frame in the window: at once
// when a tick is over, or when the event loop comes to it. Inside a tick
// what changed is gathered and shown once, when the tick is over: one
// repaint and one transfer to the display a tick, whatever number of
// pictures moved.
class FrameFlusher {
public:
    FrameFlusher(QtFormWindow& window, platform::Form& form);
    ~FrameFlusher();
    FrameFlusher(const FrameFlusher&) = delete;
    FrameFlusher& operator=(const FrameFlusher&) = delete;

    // A tick runs while one of these lives; its frame shows as it goes.
    class Tick {
    public:
        explicit Tick(FrameFlusher& flusher);
        ~Tick();
        Tick(const Tick&) = delete;
        Tick& operator=(const Tick&) = delete;

    private:
        FrameFlusher& flusher_;
        bool outer_;
    };

    // The face that printed text is drawn in, at the display's scale.
    const QtTextFace& textFace() const { return *face_; }
    double lineHeight() const { return compositor_.lineHeight(); }

    // Draws what changed and shows it, at once or when the event loop comes to it.
    enum class Paint { Now, Later };
    void flush(Paint when);
    // Draws a change at once, unless a tick is running.
    void flushSoon();
    // Draws with a face made for the display's scale, when it has changed.
    void followScale();
    // Shows the frame's pixels over a region of a widget that lies at origin
    // in the window.
    void showFrame(QPainter& painter, const QRegion& region, QPoint origin) const;
    // A raced run's ghost moved, crashed or went.
    void showGhost(const platform::GhostCar& ghost);
    // A button moved, showed or hid.
    void buttonsMoved();
    // The window was uncovered: Qt shows it from its own frame, which has not
    // seen what the presenter put on the display.
    void exposed();

private:
    void updateBoxes(const QRegion& region);
    // Where the buttons lie, wherever they are in the window: Qt draws them.
    QRegion buttonsRegion() const;
    // The window's own way to the display, once the window shows, where it
    // has one and its pixels are the form's at scale 1.
    X11Presenter* presenter();

    QtFormWindow& window_;
    std::unique_ptr<QtTextFace> face_;
    platform::Compositor compositor_;
    bool inTick_ = false;
    QRegion buttons_;
    bool presenterAsked_ = false;
    std::unique_ptr<X11Presenter> presenter_;
};

} // namespace qtbackend
