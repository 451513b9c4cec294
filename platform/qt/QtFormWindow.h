#pragma once

#include "ClientPlacement.h"
#include "KeyCodes.h"
#include "platform/forms/Form.h"
#include "platform/forms/WindowRules.h"
#include "platform/input/PadInput.h"
#include "platform/input/WindowInput.h"
#include "platform/painter/Compositor.h"
#include "platform/runs/RunRecorder.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <string>
#include <unordered_map>

class QPainter;
class QTimer;

namespace qtbackend {

class QtTextFace;
class WindowProbe;
class X11Presenter;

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
    // The face that printed text is drawn in, at the display's scale.
    const QtTextFace& textFace() const { return *face_; }
    // Shows the frame's pixels over a region of a widget that lies at origin
    // in the window.
    void showFrame(QPainter& painter, const QRegion& region, QPoint origin) const;
    // The pixel where a click at the control's name goes: its centre.
    QPoint centre(const platform::Control& control) const;
    // Where the client area lies in the window, and how large.
    const ClientPlacement& placement() const { return placement_; }

    // The window's own size is the client area's at a whole scale, from 1
    // up to the largest that the screen holds; the whole screen shows it at
    // the largest whole scale there, centred, black around it.
    int zoom() const { return zoom_; }
    int maxZoom() const;
    void setZoom(int scale);
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool on);
    // What a zoom or fullscreen key does; the key then reaches the game too.
    void applyWindowKey(WindowKey key);
    // Where the player's keys and clicks come in.
    platform::WindowInput& input() { return input_; }
    // A pad's change, as a second keyboard: its keys take the keyboard's
    // way in, to the box while it is up; its back button is a click on the
    // form's back button.
    void padChanged(const platform::PadInput::Change& change);

    // Records every game from now on; the recorder keeps the last that ended.
    void record(platform::RunGame& game);
    const platform::RunRecorder* recorder() const { return recorder_.get(); }
    // Ctrl+C copies the last run to the clipboard: a link to the run on the
    // page published at pageUrl, or its code alone where none is given.
    void setPageUrl(std::string pageUrl) { pageUrl_ = std::move(pageUrl); }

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
    bool deliverTick(platform::Timer& timer);

    void controlChanged(platform::Control& control) override;
    void controlPrinted(platform::PictureBox& box, const platform::PrintedText& print) override;
    void timerRan(platform::Control& timer) override;
    void formPictureChanged() override;
    void messageBoxOpening() override;

    void createWidgets();
    void createWidget(platform::Control& control);
    void syncWidget(const platform::Control& control);
    void syncTimer(platform::Timer& timer);
    // Places the client area in the window as it now is, and every widget in it.
    void placeClient();
    QSize clientSize() const;
    // Moves the window back within the screen after it grew.
    void keepOnScreen(QSize size);
    // The mouse pointer is hidden over the whole screen while a race runs,
    // and shows for the box.
    void followRace(bool boxOpening = false);
    bool previewKey(QEvent* event);
    platform::WindowInput::Answer key(QEvent::Type type, int code, int shift, bool repeat);
    // Does what the window's input answered; whether the window kept the key.
    bool act(const platform::WindowInput::Answer& answer);
    void copyLastRun() const;
    // Draws what changed and shows it, at once or when the event loop comes to it.
    enum class Paint { Now, Later };
    void flushDamage(Paint when);
    void updateBoxes(const QRegion& region);
    // Draws a change at once, unless a tick is running.
    void flushSoon();
    // Draws with a face made for the display's scale, when it has changed.
    void followScale();
    // Where the buttons lie, wherever they are in the window: Qt draws them.
    QRegion buttonsRegion() const;
    // The window's own way to the display, once the window shows, where it
    // has one and its pixels are the form's at scale 1.
    X11Presenter* presenter();

    platform::Form& form_;
    const platform::WindowRules rules_;
    platform::WindowInput input_;
    std::unique_ptr<platform::RunRecorder> recorder_;
    std::string pageUrl_;
    WindowProbe* probe_ = nullptr;
    QElapsedTimer tickClock_;
    qint64 tickTime_ = 0;
    std::unordered_map<const platform::Control*, QWidget*> widgets_;
    std::unordered_map<const platform::Control*, QTimer*> timers_;
    std::unique_ptr<QtTextFace> face_;
    platform::Compositor compositor_;
    // Inside a tick, what changed is gathered and repainted once, when the
    // tick is over: one repaint and one transfer to the display a tick,
    // whatever number of pictures moved.
    bool inTick_ = false;
    QRegion buttons_;
    bool presenterAsked_ = false;
    std::unique_ptr<X11Presenter> presenter_;
    int zoom_ = 1;
    bool fullScreen_ = false;
    ClientPlacement placement_;
    QPoint windowedAt_;
    // The buttons' font at scale 1; they take it enlarged as the window grows.
    QFont buttonFont_;
};

} // namespace qtbackend
