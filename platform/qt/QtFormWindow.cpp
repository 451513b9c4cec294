#include "QtFormWindow.h"

#include "QtButton.h"
#include "QtPictureBox.h"
#include "QtPictures.h"
#include "WindowProbe.h"
#include "platform/runs/RunSession.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace qtbackend {

using platform::Control;

namespace {

// A font as many times its size as the scale.
QFont enlarged(QFont font, int scale)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * scale);
    else
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

} // namespace

QtFormWindow::QtFormWindow(platform::Form& form)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      form_(form), rules_(form), input_(form), frame_(*this, form), buttonFont_(font())
{
    setWindowTitle(QString::fromStdString(form.Caption()));
    const platform::Rect client = rules_.clientArea();
    setFixedSize(client.width, client.height);
    setWindowIcon(QPixmap::fromImage(toQImage(form.Icon())));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    installEventFilter(this);
    createWidgets();
    form.setLineHeights([this](const platform::PictureBox&) { return frame_.lineHeight(); });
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
    return placement().toWindow(rules_.place(control));
}

QPoint QtFormWindow::centre(const Control& control) const
{
    return placement().toWindow(rules_.centre(control));
}

QSize QtFormWindow::clientSize() const
{
    const platform::Rect client = rules_.clientArea();
    return QSize(client.width, client.height);
}

bool QtFormWindow::racing() const
{
    return std::any_of(timers_.begin(), timers_.end(),
                       [](const auto& timer) { return timer.second->isActive(); });
}

void QtFormWindow::record(platform::RunGame& game)
{
    runs_ = std::make_unique<platform::RunSession>(game, input_);
    runs_->onGhost = [this](const platform::GhostCar& ghost) { showGhost(ghost); };
}

void QtFormWindow::clientPlaced()
{
    for (const auto& [control, widget] : widgets_)
        syncWidget(*control);
    update();
}

void QtFormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    zoom_.placeClient();
}

const PaintProbe& QtFormWindow::paintProbe() const
{
    return probe_ ? probe_->onPaint : noProbe();
}

bool QtFormWindow::deliverTick(platform::Timer& timer)
{
    const FrameFlusher::Tick tick(frame_);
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
    frame_.flush(FrameFlusher::Paint::Now);
    zoom_.followRace(true);
}

bool QtFormWindow::event(QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest)
        frame_.followScale();
    return qtbackend::timeRepaint(event, paintProbe(),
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
    frame_.flushSoon();
}

void QtFormWindow::controlPrinted(platform::PictureBox&, const platform::PrintedText&)
{
    frame_.flushSoon();
}

void QtFormWindow::formPictureChanged()
{
    frame_.flushSoon();
}

void QtFormWindow::syncWidget(const Control& control)
{
    QWidget* widget = widgetFor(control);
    if (control.kind() == Control::Kind::CommandButton) {
        const QFont font = enlarged(buttonFont_, placement().scale);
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
    frame_.buttonsMoved();
}

void QtFormWindow::syncTimer(platform::Timer& timer)
{
    QTimer* qtimer = timers_.at(&timer);
    const int period = timer.effectivePeriod();
    if (period == 0)
        qtimer->stop();
    else if (!qtimer->isActive() || qtimer->interval() != period)
        qtimer->start(period);
    zoom_.followRace();
}

void QtFormWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // On the whole screen, black around the game.
    const QRegion around =
        event->region() -
        placement().toWindow(platform::Rect{0, 0, clientSize().width(), clientSize().height()});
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
    if (watched == windowHandle()) {
        if (event->type() == QEvent::Expose)
            frame_.exposed();
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    return keys_.preview(watched, static_cast<QKeyEvent&>(*event));
}

} // namespace qtbackend
