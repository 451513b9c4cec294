#pragma once

#include "platform/Form.h"

#include <QElapsedTimer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <unordered_map>

class QPainter;
class QTimer;

namespace qtbackend {

// The window that shows a Form. The form is the single source of truth: the
// window draws the form's picture and its Images, mirrors its PictureBoxes and
// CommandButtons as child widgets in stacking order, runs its timers and turns
// Qt's input into the form's events.
class QtFormWindow : public QWidget, private platform::FormObserver {
    Q_OBJECT
public:
    explicit QtFormWindow(platform::Form& form);
    ~QtFormWindow() override;

    platform::Form& form() const { return form_; }
    // The widget that shows a windowed control, or null for an Image or Timer.
    QWidget* widgetFor(const platform::Control& control) const;
    // The control's rectangle in the client area, in pixels.
    QRect pixelRect(const platform::Control& control) const;
    // Delivers one event of a timer, as its Qt timer does: returns whether the tick ran.
    bool fireTimer(platform::Timer& timer);

    // Holds the real timers back, for developer tools that deliver every
    // tick themselves through fireTimer.
    void setTimersHeld(bool held) { timersHeld_ = held; }

    // Measuring probes for developer tools: how long each tick that ran took
    // in its event procedure, and each repaint of the window with its children.
    std::function<void(platform::Timer&, qint64 nanoseconds)> onTickTimed;
    std::function<void(qint64 nanoseconds)> onPaintTimed;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void controlChanged(platform::Control& control) override;
    void controlPrinted(platform::PictureBox& box, const platform::PrintedText& print) override;
    void timerRan(platform::Control& timer) override;
    void formPictureChanged() override;

    void createWidgets();
    void createWidget(platform::Control& control);
    void syncWidget(const platform::Control& control);
    void syncTimer(platform::Timer& timer);
    bool previewKey(QEvent* event);
    QRectF imageRect(const platform::Image& image) const;
    QRect paintedRect(const platform::Image& image) const;
    void paintArea(QPainter& painter, const QRect& area) const;

    platform::Form& form_;
    bool timersHeld_ = false;
    QElapsedTimer tickClock_;
    qint64 tickTime_ = 0;
    std::unordered_map<const platform::Control*, QWidget*> widgets_;
    std::unordered_map<const platform::Control*, QTimer*> timers_;
    // Where each Image was last drawn, so that a change repaints only the old
    // and new places.
    std::unordered_map<const platform::Control*, QRect> painted_;
};

} // namespace qtbackend
