#pragma once

#include "platform/Damage.h"
#include "platform/Form.h"
#include "platform/WindowRules.h"

#include <QElapsedTimer>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;
class QTimer;

namespace qtbackend {

class WindowProbe;
class X11Presenter;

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
    // The control's rectangle in the client area, in pixels, where the
    // window's rules place it.
    QRect pixelRect(const platform::Control& control) const;
    // The pixel where a click at the control's name goes: its centre.
    QPoint centre(const platform::Control& control) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Developer tools, tests and benchmarks come in through the probe alone.
    friend class WindowProbe;
    bool deliverTick(platform::Timer& timer);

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
    // Notes the pictures that lie within a repaint's bounds, with their
    // places, once for all the rectangles of the repaint.
    void placeImages(const QRect& bounds);
    void paintArea(QPainter& painter, const QRect& area, const QImage& background) const;
    // Repaints what changed, at once or when the event loop comes to it.
    enum class Paint { Now, Later };
    void flushDamage(Paint when);
    // Where the window's own picture boxes and buttons lie over its
    // surface; they are placed and shown only by syncWidget.
    struct Cover {
        QRegion pictureBoxes;
        QRegion buttons;
    };
    Cover coverOfSurface() const;
    // The window's own way to the display, once the window shows, where it
    // has one and its pixels are the form's at scale 1.
    X11Presenter* presenter();

    platform::Form& form_;
    const platform::WindowRules rules_;
    WindowProbe* probe_ = nullptr;
    QElapsedTimer tickClock_;
    qint64 tickTime_ = 0;
    std::unordered_map<const platform::Control*, QWidget*> widgets_;
    std::unordered_map<const platform::Control*, QTimer*> timers_;
    // Inside a tick, what changed is gathered and repainted once, when the
    // tick is over: one repaint and one transfer to the display a tick,
    // whatever number of pictures moved.
    bool inTick_ = false;
    platform::Damage damage_;
    Cover cover_;
    bool presenterAsked_ = false;
    std::unique_ptr<X11Presenter> presenter_;
    struct PlacedImage {
        const platform::Image* image;
        QRectF place;
        QRect covered;
    };
    std::vector<PlacedImage> placed_;
};

} // namespace qtbackend
