#include "ReplayRunner.h"

#include "ReplayMessageBox.h"
#include "TraceWriter.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtPictures.h"
#include "window/Form1.h"
#include "window/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdio>

ReplayRunner::ReplayRunner(Form1& form, qtbackend::QtFormWindow& window, ReplayMessageBox& box,
                           TraceWriter& trace, std::vector<Command> commands)
    : form_(form), window_(window), box_(box), trace_(trace), commands_(std::move(commands)),
      probe_(window), input_(window), snapshot_(form, window)
{
    form_.addObserver(this);
    form_.random().onDraw = [this](double draw) { trace_.write(JsonObject().add("random", draw)); };
    probe_.onTick = [this](platform::Timer&, qint64 ns) { tickRan(ns); };
    probe_.onPaint = [this](qint64 ns) {
        if (running_)
            meter_.painted(ns);
    };
    box_.onOpened = [this] { boxOpened(); };
    box_.onClosed = [this] { boxClosed(); };
    // Outside `run` the script's ticks are the only ones.
    probe_.holdTimers(true);
}

ReplayRunner::~ReplayRunner()
{
    box_.onOpened = nullptr;
    box_.onClosed = nullptr;
    form_.random().onDraw = nullptr;
    form_.removeObserver(this);
}

void ReplayRunner::setUp()
{
    while (next_ < commands_.size() && (commands_[next_].kind == Command::Kind::Seed ||
                                        commands_[next_].kind == Command::Kind::Random))
        execute(commands_[next_++]);
}

void ReplayRunner::start()
{
    postStep();
}

void ReplayRunner::controlChanged(platform::Control& control)
{
    if (&control != &form_.Timer1)
        return;
    // START is the Interval going from 0 to a period: the game's ticks count from there.
    const int interval = form_.Timer1.Interval();
    if (lastInterval_ == 0 && interval != 0)
        ticksSinceStart_ = 0;
    lastInterval_ = interval;
}

void ReplayRunner::postStep()
{
    stepPosted_ = true;
    QMetaObject::invokeMethod(
        this, [this] { step(); }, Qt::QueuedConnection);
}

void ReplayRunner::step()
{
    stepPosted_ = false;
    if (finished_)
        return;
    if (next_ == commands_.size()) {
        finish(0);
        return;
    }
    const Command command = commands_[next_++];
    execute(command);
    // A command that opened the box has already passed the script on to the
    // box's loop.
    if (!stepPosted_ && !finished_)
        postStep();
}

void ReplayRunner::execute(const Command& command)
{
    using Kind = Command::Kind;
    switch (command.kind) {
    case Kind::Seed:
        form_.random().fixSeed(command.seed);
        break;
    case Kind::Random:
        for (double draw : command.draws)
            form_.random().queue(draw);
        break;
    case Kind::KeyDown:
        input_.key(QEvent::KeyPress, command.qtKey, command.repeat);
        break;
    case Kind::KeyUp:
        input_.key(QEvent::KeyRelease, command.qtKey, false);
        break;
    case Kind::Click:
        click(command);
        break;
    case Kind::Tick:
        tick(command.count);
        break;
    case Kind::Run:
        runFor(command.seconds);
        break;
    case Kind::Dismiss:
        if (!ReplayMessageBox::dismissOpen())
            fail(command, "no message box is open");
        break;
    case Kind::State:
        trace_.write(JsonObject().add("state", snapshot_.state()));
        break;
    case Kind::Controls:
        writeControls();
        break;
    case Kind::Shot:
        shot(command);
        break;
    case Kind::Pictures:
        savePictures(command);
        break;
    }
}

void ReplayRunner::tick(long count)
{
    // Each as the platform's timer delivers it: none runs while the Interval
    // is 0 or while the game-over box holds the last tick.
    for (long i = 0; i < count && !finished_; ++i)
        probe_.tick(form_.Timer1);
}

void ReplayRunner::runFor(double seconds)
{
    meter_.start();
    running_ = true;
    probe_.holdTimers(false);
    QEventLoop loop;
    const auto length = std::chrono::milliseconds(std::llround(seconds * 1000));
    QTimer::singleShot(length, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    probe_.holdTimers(true);
    running_ = false;
    trace_.write(JsonObject().add("run", meter_.report(seconds)));
}

void ReplayRunner::click(const Command& command)
{
    clickAt(command.name.empty() ? QPoint(command.x, command.y)
                                 : window_.pixelRect(*form_.control(command.name)).center());
}

void ReplayRunner::clickAt(QPoint point)
{
    // A parked control's centre lies below the window, where no click reaches it.
    if (window_.rect().contains(point))
        input_.click(point);
}

void ReplayRunner::writeControls()
{
    JsonObject line;
    line.add("controls", snapshot_.controls());
    const std::string focus = snapshot_.focus();
    if (focus.empty())
        line.addNull("focus");
    else
        line.add("focus", focus);
    trace_.write(line);
}

void ReplayRunner::shot(const Command& command)
{
    if (!window_.grab().save(QString::fromStdString(command.name), "PNG"))
        fail(command, "cannot write " + command.name);
}

void ReplayRunner::savePictures(const Command& command)
{
    const QDir dir(QString::fromStdString(command.name));
    if (!dir.mkpath(".")) {
        fail(command, "cannot make the folder " + command.name);
        return;
    }
    for (const platform::Picture& picture : pictures::all()) {
        const QString file = dir.filePath(QString::fromStdString(picture.id()) + ".png");
        if (!qtbackend::toQImage(picture).save(file, "PNG")) {
            fail(command, "cannot write " + file.toStdString());
            return;
        }
    }
}

void ReplayRunner::fail(const Command& command, const std::string& message)
{
    std::fprintf(stderr, "line %d: %s\n", command.line, message.c_str());
    finish(2);
}

void ReplayRunner::finish(int code)
{
    finished_ = true;
    trace_.close();
    // Leaves every loop, the box's too if it is still open.
    QCoreApplication::exit(code);
}

void ReplayRunner::tickRan(qint64 handlerNs)
{
    ++ticksSinceStart_;
    if (running_)
        meter_.tickRan(handlerNs, ticksSinceStart_ == 1, form_.Timer1.Interval() == 0);
    trace_.write(JsonObject()
                     .add("tick", ticksSinceStart_)
                     .add("state", snapshot_.state())
                     .add("bar", snapshot_.bar()));
}

void ReplayRunner::boxOpened()
{
    if (running_)
        QTimer::singleShot(0, this, [] { ReplayMessageBox::dismissOpen(); });
    else if (!stepPosted_ && !finished_)
        postStep();
}

void ReplayRunner::boxClosed()
{
    // In a `run` the race keeps going: START again once the reset is done.
    if (running_)
        QTimer::singleShot(0, this, [this] {
            if (running_)
                clickAt(window_.pixelRect(form_.Command1).center());
        });
}
