#pragma once

#include "ClientPlacement.h"
#include "FrameFlusher.h"
#include "KeyCodes.h"
#include "KeyRouter.h"
#include "RepaintProbe.h"
#include "WindowZoom.h"
#include "platform/forms/Form.h"
#include "platform/forms/WindowRules.h"
#include "platform/input/PadInput.h"
#include "platform/input/WindowInput.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <unordered_map>

class QPainter;
class QTimer;

namespace platform {
class RunGame;
class RunSession;
} // namespace platform

namespace qtbackend {

class QtTextFace;
class WindowProbe;

// The window that shows a Form. The form is the single source of truth: the
// game's painter draws it into a frame, which the window shows; its
// PictureBoxes and CommandButtons are mirrored as child widgets in stacking
// order, the boxes showing the frame where they lie and the buttons Qt's own.
// The window runs the form's timers and hands Qt's input to the window's
// input rules, and records every game played in it.
class QtFormWindow : public QWidget, private platform::FormObserver {
    Q_OBJECT
public:
    explicit QtFormWindow(platform::Form& form);
    ~QtFormWindow() override;

    platform::Form& form() const { return form_; }
    // The widget that shows a windowed control, or null for an Image or Timer.
    QWidget* widgetFor(const platform::Control& control) const;
    // The control's rectangle in the window, in its pixels, where the
    // window's rules place it and the placement shows it.
    QRect pixelRect(const platform::Control& control) const;
    // The pixel where a click at the control's name goes: its centre.
    QPoint centre(const platform::Control& control) const;
    // The client area's size at scale 1.
    QSize clientSize() const;
    // Whether one of the form's timers runs: a race is under way.
    bool racing() const;

    const QtTextFace& textFace() const { return frame_.textFace(); }
    void showFrame(QPainter& painter, const QRegion& region, QPoint origin) const
    {
        frame_.showFrame(painter, region, origin);
    }

    // Where the client area lies in the window, and how large.
    const ClientPlacement& placement() const { return zoom_.placement(); }
    int zoom() const { return zoom_.zoom(); }
    int maxZoom() const { return zoom_.maxZoom(); }
    void setZoom(int scale) { zoom_.setZoom(scale); }
    bool fullScreen() const { return zoom_.fullScreen(); }
    void setFullScreen(bool on) { zoom_.setFullScreen(on); }
    // What a zoom or fullscreen key does; the key then reaches the game too.
    void applyWindowKey(WindowKey key) { zoom_.apply(key); }

    // Where the player's keys and clicks come in.
    platform::WindowInput& input() { return input_; }
    // A pad's change, as a second keyboard: its keys take the keyboard's
    // way in, to the box while it is up; its back button is a click on the
    // form's back button.
    void padChanged(const platform::PadInput::Change& change) { keys_.padChanged(change); }

    // Records every game from now on, and plays the runs it is asked to;
    // Ctrl+C copies the last run that ended. Null until then.
    void record(platform::RunGame& game);
    platform::RunSession* runs() const { return runs_.get(); }
    // The ghost of a run raced in the window, drawn by the painter: the
    // session tells it, or a replay that hears the session itself.
    void showGhost(const platform::GhostCar& ghost) { frame_.showGhost(ghost); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Developer tools, tests and benchmarks come in through the probe alone.
    friend class WindowProbe;
    // The frame goes over every picture box.
    friend class FrameFlusher;
    // Told when the client area moved or took another scale.
    friend class WindowZoom;
    bool deliverTick(platform::Timer& timer);
    const PaintProbe& paintProbe() const;

    void controlChanged(platform::Control& control) override;
    void controlPrinted(platform::PictureBox& box, const platform::PrintedText& print) override;
    void timerRan(platform::Control& timer) override;
    void formPictureChanged() override;
    void messageBoxOpening() override;

    void createWidgets();
    void createWidget(platform::Control& control);
    void syncWidget(const platform::Control& control);
    void syncTimer(platform::Timer& timer);
    // Every widget moved to where the client area now lies.
    void clientPlaced();

    platform::Form& form_;
    const platform::WindowRules rules_;
    platform::WindowInput input_;
    std::unique_ptr<platform::RunSession> runs_;
    WindowProbe* probe_ = nullptr;
    QElapsedTimer tickClock_;
    qint64 tickTime_ = 0;
    std::unordered_map<const platform::Control*, QWidget*> widgets_;
    std::unordered_map<const platform::Control*, QTimer*> timers_;
    FrameFlusher frame_;
    WindowZoom zoom_{*this};
    KeyRouter keys_{*this};
    // The buttons' font at scale 1; they take it enlarged as the window grows.
    QFont buttonFont_;
};

} // namespace qtbackend
