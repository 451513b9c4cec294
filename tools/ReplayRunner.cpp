#include "ReplayRunner.h"

#include "game/Form1.h"
#include "game/pictures/Pictures.h"
#include "platform/qt/KeyCodes.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtPictures.h"
#include "replay/ReplayMessageBox.h"
#include "replay/TraceWriter.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

#include <chrono>
#include <cmath>

namespace {

// Dismisses the open message box with OK; false when none is open.
bool dismissOpenBox()
{
    QMessageBox* box = qtbackend::QtMessageBox::open();
    QAbstractButton* ok = box ? box->button(QMessageBox::Ok) : nullptr;
    if (!ok)
        return false;
    ok->click();
    return true;
}

} // namespace

ReplayRunner::ReplayRunner(Form1& form, qtbackend::QtFormWindow& window, ReplayMessageBox& box,
                           TraceWriter& trace, std::vector<Command> commands)
    // The player reads the window's facts only once the script runs.
    : ScriptPlayer(form, windowFacts_, trace, std::move(commands)), windowFacts_(window),
      window_(window), box_(box), probe_(window), input_(window)
{
    probe_.onTick = [this](platform::Timer&, qint64 ns) { tickTimed(ns); };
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
}

void ReplayRunner::start()
{
    postStep();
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
    if (finished())
        return;
    if (!hasNext()) {
        finish(0);
        return;
    }
    execute(takeNext());
    // A command that opened the box has already passed the script on to the
    // box's loop.
    if (!stepPosted_ && !finished())
        postStep();
}

void ReplayRunner::finish(int code)
{
    ScriptPlayer::finish(code);
    // Leaves every loop, the box's too if it is still open.
    QCoreApplication::exit(code);
}

void ReplayRunner::showGhost(const platform::GhostCar& ghost)
{
    window_.showGhost(ghost);
}

platform::RunSession& ReplayRunner::runs()
{
    return *window_.runs();
}

void ReplayRunner::keyDown(int keyCode, bool repeat)
{
    input_.key(QEvent::KeyPress, qtbackend::qtKey(keyCode), repeat);
}

void ReplayRunner::keyUp(int keyCode)
{
    input_.key(QEvent::KeyRelease, qtbackend::qtKey(keyCode), false);
}

void ReplayRunner::tick(long count)
{
    // Each as the platform's timer delivers it.
    for (long i = 0; i < count && canTick(); ++i)
        probe_.tick(form_.Timer1);
}

void ReplayRunner::run(const Command& command)
{
    meter_.start();
    running_ = true;
    trace_.hold();
    probe_.holdTimers(false);
    QEventLoop loop;
    const auto length = std::chrono::milliseconds(std::llround(command.seconds * 1000));
    QTimer::singleShot(length, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    probe_.holdTimers(true);
    running_ = false;
    trace_.release();
    trace_.write(JsonObject().add("run", meter_.report(command.seconds)));
}

void ReplayRunner::dismiss(const Command& command)
{
    if (!dismissOpenBox())
        fail(command, "no message box is open");
}

void ReplayRunner::click(const Command& command)
{
    // A script's point is the client area's, wherever the window shows it.
    clickAt(command.name.empty()
                ? window_.placement().toWindow(platform::Point{command.x, command.y})
                : window_.centre(*form_.control(command.name)));
}

void ReplayRunner::clickAt(QPoint point)
{
    // A parked control's centre lies below the window, where no click reaches it.
    if (window_.rect().contains(point))
        input_.click(point);
}

void ReplayRunner::shot(const Command& command)
{
    if (!window_.grab().save(QString::fromStdString(command.name), "PNG"))
        fail(command, "cannot write " + command.name);
}

void ReplayRunner::pictures(const Command& command)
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

void ReplayRunner::tickTimed(qint64 handlerNs)
{
    if (!running_)
        return;
    meter_.tickRan(handlerNs, ticksSinceStart() == 1, form_.Timer1.Interval() == 0);
    // What the tick told, its draws, a box and its own line, goes out now
    // that it has been timed.
    trace_.release();
    trace_.hold();
}

void ReplayRunner::boxOpened()
{
    if (running_)
        QTimer::singleShot(0, this, [] { dismissOpenBox(); });
    else if (!stepPosted_ && !finished())
        postStep();
}

void ReplayRunner::boxClosed()
{
    // In a `run` the race keeps going: START again once the reset is done.
    if (running_)
        QTimer::singleShot(0, this, [this] {
            if (running_)
                clickAt(window_.centre(form_.Command1));
        });
}
