#include "QtFormWindow.h"

#include "KeyCodes.h"
#include "QtButton.h"
#include "QtMessageBox.h"
#include "QtPictureBox.h"
#include "QtPictures.h"
#include "QtTextFace.h"
#include "RepaintProbe.h"
#include "WindowProbe.h"
#include "X11Presenter.h"
#include "platform/input/KeyCode.h"
#include "platform/runs/RunCode.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qtbackend {

using platform::Control;

namespace {

// Screen pixels to a form pixel for the painter: a fractional display scale
// takes the next whole one, and Qt brings the frame down to the display.
int painterScale(qreal devicePixelRatio)
{
    return std::max(1, int(std::ceil(devicePixelRatio - 1e-9)));
}

// A font as many times its size as the scale.
QFont enlarged(QFont font, int scale)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * scale);
    else
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

// The button a widget shows, or null.
platform::CommandButton* buttonOf(QWidget* widget)
{
    auto* button = qobject_cast<QtButton*>(widget);
    return button ? &button->model() : nullptr;
}

} // namespace

QtFormWindow::QtFormWindow(platform::Form& form)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      form_(form), rules_(form), input_(form),
      face_(std::make_unique<QtTextFace>(font(), palette(), painterScale(devicePixelRatioF()))),
      compositor_(form, *face_), buttonFont_(font())
{
    setWindowTitle(QString::fromStdString(form.Caption()));
    const platform::Rect client = rules_.clientArea();
    setFixedSize(client.width, client.height);
    setWindowIcon(QPixmap::fromImage(toQImage(form.Icon())));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    installEventFilter(this);
    createWidgets();
    form.setLineHeights([this](const platform::PictureBox&) { return compositor_.lineHeight(); });
    form.addObserver(this, Rank::Screen);
}

QtFormWindow::~QtFormWindow()
{
    form_.removeObserver(this);
    form_.setLineHeights(nullptr);
}

void QtFormWindow::createWidgets()
{
    // Later siblings lie above earlier ones: build from the bottom of the
    // stacking order up, the window's own controls before those on a panel.
    const auto& controls = form_.controls();
    for (bool contained : {false, true})
        for (auto it = controls.rbegin(); it != controls.rend(); ++it)
            if (((*it)->Container() != nullptr) == contained)
                createWidget(**it);
    const std::vector<platform::CommandButton*> tabOrder = rules_.tabOrder();
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(widgetFor(*tabOrder[i - 1]), widgetFor(*tabOrder[i]));
}

void QtFormWindow::createWidget(Control& control)
{
    QWidget* parent = control.Container() ? widgets_.at(control.Container()) : this;
    QWidget* widget = nullptr;
    switch (control.kind()) {
    case Control::Kind::PictureBox:
        widget = new QtPictureBox(static_cast<platform::PictureBox&>(control), *this, parent);
        break;
    case Control::Kind::CommandButton: {
        auto& model = static_cast<platform::CommandButton&>(control);
        auto* button = new QtButton(model, parent);
        // Qt has given a tab stop the focus already as the mouse pressed it.
        connect(button, &QPushButton::clicked, this, [this, &model] { input_.click(model); });
        widget = button;
        break;
    }
    case Control::Kind::Timer: {
        auto& model = static_cast<platform::Timer&>(control);
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this, &model] {
            if (!probe_ || !probe_->timersHeld())
                deliverTick(model);
        });
        timers_[&control] = timer;
        syncTimer(model);
        return;
    }
    case Control::Kind::Image:
        return;
    }
    widget->installEventFilter(this);
    widgets_[&control] = widget;
    syncWidget(control);
}

QWidget* QtFormWindow::widgetFor(const Control& control) const
{
    auto found = widgets_.find(&control);
    return found == widgets_.end() ? nullptr : found->second;
}

QRect QtFormWindow::pixelRect(const Control& control) const
{
    return placement_.toWindow(rules_.place(control));
}

QPoint QtFormWindow::centre(const Control& control) const
{
    return placement_.toWindow(rules_.centre(control));
}

QSize QtFormWindow::clientSize() const
{
    const platform::Rect client = rules_.clientArea();
    return QSize(client.width, client.height);
}

int QtFormWindow::maxZoom() const
{
    const QScreen* shownOn = screen();
    if (!shownOn)
        return 1;
    // The window manager's frame takes its room too, once there is one.
    const QSize frame = frameGeometry().size() - size();
    const QSize room = shownOn->availableGeometry().size() - frame;
    return std::max(
        1, std::min(room.width() / clientSize().width(), room.height() / clientSize().height()));
}

void QtFormWindow::setZoom(int scale)
{
    zoom_ = std::clamp(scale, 1, maxZoom());
    if (fullScreen_)
        return;
    const QSize size = clientSize() * zoom_;
    keepOnScreen(size);
    setFixedSize(size);
    placeClient();
}

void QtFormWindow::keepOnScreen(QSize size)
{
    const QScreen* shownOn = screen();
    if (!isVisible() || !shownOn)
        return;
    const QRect room = shownOn->availableGeometry();
    const QRect frame(frameGeometry().topLeft(), size + frameGeometry().size() - this->size());
    QPoint at = frame.topLeft();
    at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - frame.width())));
    at.setY(std::max(room.top(), std::min(at.y(), room.bottom() + 1 - frame.height())));
    if (at != frame.topLeft())
        move(at);
}

void QtFormWindow::setFullScreen(bool on)
{
    if (on == fullScreen_)
        return;
    fullScreen_ = on;
    if (on) {
        windowedAt_ = pos();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowState(windowState() | Qt::WindowFullScreen);
        // A window manager makes the window the screen's size; with none,
        // nothing would: the window takes the screen itself.
        if (const QScreen* shownOn = screen())
            setGeometry(shownOn->geometry());
    } else {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        setFixedSize(clientSize() * zoom_);
        move(windowedAt_);
    }
    placeClient();
    followRace();
}

void QtFormWindow::applyWindowKey(WindowKey key)
{
    switch (key) {
    case WindowKey::None:
        return;
    case WindowKey::ZoomIn:
        setZoom(zoom_ + 1);
        return;
    case WindowKey::ZoomOut:
        setZoom(zoom_ - 1);
        return;
    case WindowKey::NormalSize:
        setZoom(1);
        return;
    case WindowKey::FullScreen:
        setFullScreen(!fullScreen_);
        return;
    }
}

void QtFormWindow::placeClient()
{
    const ClientPlacement placement =
        fullScreen_ ? ClientPlacement::fitted(size(), clientSize()) : ClientPlacement{zoom_, {}};
    if (placement == placement_)
        return;
    placement_ = placement;
    for (const auto& [control, widget] : widgets_)
        syncWidget(*control);
    update();
}

void QtFormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeClient();
}

void QtFormWindow::followRace(bool boxOpening)
{
    const bool racing = std::any_of(timers_.begin(), timers_.end(),
                                    [](const auto& timer) { return timer.second->isActive(); });
    if (fullScreen_ && racing && !boxOpening && !form_.messageBoxOpen())
        setCursor(Qt::BlankCursor);
    else
        unsetCursor();
}

void QtFormWindow::record(platform::RunGame& game)
{
    recorder_ = std::make_unique<platform::RunRecorder>(game);
}

bool QtFormWindow::deliverTick(platform::Timer& timer)
{
    const struct TickScope {
        QtFormWindow& window;
        bool outer;
        ~TickScope()
        {
            window.inTick_ = outer;
            window.flushDamage(Paint::Now);
        }
    } scope{*this, std::exchange(inTick_, true)};
    if (!probe_ || !probe_->onTick)
        return form_.timer(timer);
    tickClock_.start();
    const bool ran = form_.timer(timer);
    if (ran)
        probe_->onTick(timer, tickTime_);
    return ran;
}

void QtFormWindow::timerRan(Control&)
{
    // The screen hears before any tool: this is the end of the tick's own
    // procedure, before a tool's observers do their work.
    if (tickClock_.isValid())
        tickTime_ = tickClock_.nsecsElapsed();
}

void QtFormWindow::messageBoxOpening()
{
    // The box opens before the tick is over, when the tick's frame would be
    // shown: what the tick has drawn so far is shown now, behind the box.
    flushDamage(Paint::Now);
    followRace(true);
}

bool QtFormWindow::event(QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest)
        followScale();
    return qtbackend::timeRepaint(event, probe_ ? probe_->onPaint : noProbe(),
                                  [this](QEvent* e) { return QWidget::event(e); });
}

void QtFormWindow::controlChanged(Control& control)
{
    // The painter follows the form by itself; the window only shows what it
    // drew, and places the widgets and timers.
    if (control.kind() == Control::Kind::Timer)
        syncTimer(static_cast<platform::Timer&>(control));
    else if (control.kind() != Control::Kind::Image)
        syncWidget(control);
    flushSoon();
}

void QtFormWindow::controlPrinted(platform::PictureBox&, const platform::PrintedText&)
{
    flushSoon();
}

void QtFormWindow::flushSoon()
{
    // A tick changes a picture's place, size and picture one after the
    // other: what to draw is reckoned once, when the tick is over.
    if (!inTick_)
        flushDamage(Paint::Later);
}

void QtFormWindow::flushDamage(Paint when)
{
    followScale();
    compositor_.paint();
    QRegion region;
    for (const platform::Rect& area : compositor_.redrawn())
        region += placement_.toWindow(area);
    if (region.isEmpty())
        return;
    if (when == Paint::Later) {
        updateBoxes(region);
        update(region);
        return;
    }
    // A tick's frame is on screen before the tick's event returns: asking
    // for it later would wake the event loop once more a tick, only to paint
    // the same region. Where the window can, it puts the frame's pixels on
    // the display itself; under a button the button's corners may show the
    // window, and Qt paints those.
    if (X11Presenter* direct = presenter()) {
        const QRegion frame = region - buttons_;
        timeWork(probe_ ? probe_->onPaint : noProbe(),
                 [&] { direct->put(frame, compositor_, placement_); });
        region -= frame;
        if (region.isEmpty())
            return;
    }
    updateBoxes(region);
    repaint(region);
}

void QtFormWindow::updateBoxes(const QRegion& region)
{
    // A picture box is a widget of its own, which Qt repaints only where the
    // box itself is told to.
    for (const auto& [control, widget] : widgets_)
        if (control->kind() == Control::Kind::PictureBox)
            widget->update(region.translated(-widget->mapTo(this, QPoint(0, 0))) & widget->rect());
}

void QtFormWindow::followScale()
{
    const int scale = painterScale(devicePixelRatioF());
    if (scale == compositor_.scale())
        return;
    auto face = std::make_unique<QtTextFace>(font(), palette(), scale);
    compositor_.setFace(*face);
    face_ = std::move(face);
    compositor_.paint();
    update();
}

void QtFormWindow::showFrame(QPainter& painter, const QRegion& region, QPoint origin) const
{
    const int scale = compositor_.scale();
    QImage frame(reinterpret_cast<const uchar*>(compositor_.frame().data()),
                 compositor_.width() * scale, compositor_.height() * scale, QImage::Format_RGB32);
    frame.setDevicePixelRatio(scale);
    // Only at a fractional display scale does Qt resample the frame; there
    // it is smoothed, so that text drawn finer stays whole. At a whole one
    // every frame pixel is the same square of the window's.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != devicePixelRatioF());
    for (const QRect& rect : region) {
        // Whole form pixels, over what was asked: the painter keeps to the region.
        const platform::Rect source = placement_.toForm(rect.translated(origin), clientSize());
        if (source.empty())
            continue;
        painter.drawImage(QRectF(placement_.toWindow(source).translated(-origin)), frame,
                          QRectF(source.x * scale, source.y * scale, source.width * scale,
                                 source.height * scale));
    }
}

QRegion QtFormWindow::buttonsRegion() const
{
    QRegion buttons;
    for (const auto& [control, widget] : widgets_)
        if (control->kind() == Control::Kind::CommandButton && widget->isVisibleTo(this))
            buttons += QRect(widget->mapTo(this, QPoint(0, 0)), widget->size());
    return buttons;
}

X11Presenter* QtFormWindow::presenter()
{
    if (!presenterAsked_ && windowHandle() && windowHandle()->isExposed()) {
        presenterAsked_ = true;
        presenter_ = X11Presenter::forWindow(*this);
    }
    // At another display scale Qt's frame holds more pixels than the form's.
    return presenter_ && devicePixelRatio() == 1 ? presenter_.get() : nullptr;
}

void QtFormWindow::formPictureChanged()
{
    flushSoon();
}

void QtFormWindow::syncWidget(const Control& control)
{
    QWidget* widget = widgetFor(control);
    if (control.kind() == Control::Kind::CommandButton) {
        const QFont font = enlarged(buttonFont_, placement_.scale);
        if (widget->font() != font)
            widget->setFont(font);
    }
    // A panel's own controls are its child widgets, placed from its corner.
    QRect place = pixelRect(control);
    if (const Control* container = control.Container())
        place.translate(-pixelRect(*container).topLeft());
    if (widget->geometry() != place)
        widget->setGeometry(place);
    if (control.Visible() != !widget->isHidden())
        widget->setVisible(control.Visible());
    buttons_ = buttonsRegion();
}

void QtFormWindow::syncTimer(platform::Timer& timer)
{
    QTimer* qtimer = timers_.at(&timer);
    const int period = timer.effectivePeriod();
    if (period == 0)
        qtimer->stop();
    else if (!qtimer->isActive() || qtimer->interval() != period)
        qtimer->start(period);
    followRace();
}

void QtFormWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // On the whole screen, black around the game.
    const QRegion around =
        event->region() -
        placement_.toWindow(platform::Rect{0, 0, clientSize().width(), clientSize().height()});
    for (const QRect& rect : around)
        painter.fillRect(rect, Qt::black);
    showFrame(painter, event->region(), QPoint(0, 0));
}

void QtFormWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    windowHandle()->installEventFilter(this);
    // The first tab stop, "START", has the focus when the window first
    // shows, as if Tab had brought it there.
    if (!focusWidget())
        if (const platform::CommandButton* first = rules_.firstFocus())
            widgetFor(*first)->setFocus(Qt::TabFocusReason);
}

void QtFormWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closing the window ends the program, also from inside a message box.
    QCoreApplication::exit(0);
}

bool QtFormWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Uncovered, the window is shown again from Qt's frame, which has not
    // seen what the presenter put on the display: it is repainted first.
    if (watched == windowHandle()) {
        if (event->type() == QEvent::Expose && presenter_)
            update();
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    // A key goes to the focused widget first and, if it ignores it, on to its
    // parents: the window previews it once, where it first arrives.
    QWidget* first = focusWidget();
    if (watched != (first ? first : this))
        return false;
    return previewKey(event);
}

void QtFormWindow::copyLastRun() const
{
    if (!recorder_ || !recorder_->lastRun())
        return;
    const std::string code = platform::encodeRun(*recorder_->lastRun());
    const std::string text =
        pageUrl_.empty() ? code : pageUrl_ + std::string(platform::runcode::LinkMark) + code;
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

bool QtFormWindow::previewKey(QEvent* event)
{
    auto* pressed = static_cast<QKeyEvent*>(event);
    const int code = keyCode(pressed->key());
    const int shift = shiftState(pressed->modifiers());
    const bool repeat = pressed->isAutoRepeat();
    // Ctrl+C copies the last run, and the window's keys change its size:
    // each still reaches the game as any key does.
    if (event->type() == QEvent::KeyPress && code == 'C' && (shift & platform::ShiftMask::Ctrl))
        copyLastRun();
    if (event->type() == QEvent::KeyPress && !repeat)
        applyWindowKey(windowKey(pressed->key(), pressed->modifiers()));
    return act(key(event->type(), code, shift, repeat));
}

platform::WindowInput::Answer QtFormWindow::key(QEvent::Type type, int code, int shift, bool repeat)
{
    platform::CommandButton* focused = buttonOf(focusWidget());
    return type == QEvent::KeyRelease ? input_.keyUp(code, shift, repeat, focused)
                                      : input_.keyDown(code, shift, repeat, focused);
}

void QtFormWindow::padChanged(const platform::PadInput::Change& change)
{
    using Kind = platform::PadInput::Change::Kind;
    if (change.kind == Kind::Back) {
        act(input_.back());
        return;
    }
    const QEvent::Type type = change.kind == Kind::KeyDown ? QEvent::KeyPress : QEvent::KeyRelease;
    const platform::WindowInput::Answer answer = key(type, change.keyCode, 0, false);
    QMessageBox* box = QtMessageBox::open();
    if (answer.what != platform::WindowInput::Answer::Do::Box || !box) {
        act(answer);
    } else {
        // The box has the keyboard: the pad's key goes where a key would.
        QKeyEvent event(type, qtKey(change.keyCode), Qt::NoModifier);
        QApplication::sendEvent(box->focusWidget() ? box->focusWidget() : box, &event);
    }
}

bool QtFormWindow::act(const platform::WindowInput::Answer& answer)
{
    using Do = platform::WindowInput::Answer::Do;
    switch (answer.what) {
    case Do::Pass:
        return false;
    case Do::Focus:
        widgetFor(*answer.button)->setFocus(Qt::TabFocusReason);
        return true;
    case Do::Press:
    case Do::Release:
        // Shown as Qt shows a button held down by Space; the click is the window's.
        static_cast<QtButton*>(widgetFor(*answer.button))->setDown(answer.what == Do::Press);
        return true;
    case Do::Keep:
    case Do::Box:
        return true;
    }
    return true;
}

} // namespace qtbackend
