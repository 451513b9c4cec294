#include "BenchRace.h"

#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtRuntime.h"

#include <QCoreApplication>

#include <cmath>
#include <utility>

namespace {

// A long game: about 48 seconds. The enemy comes faster as frame grows, so
// games are restarted to keep measuring the ticks players really see.
constexpr long GameTicks = 3000;

} // namespace

BenchRace::BenchRace(qtbackend::QtRuntime& runtime, Pace pace)
    : window_(runtime.attach(form_)), probe_(*window_)
{
    form_.setMessageBox(&box_);
    // The same games on every run.
    form_.random().fixSeed(1);
    probe_.onPaint = [this](qint64 ns) { paintNs_ += ns; };
    form_.load();
    window_->show();
    // The first frames: the window's and its children's.
    for (int i = 0; i < 10; ++i)
        paint();
    if (pace == Pace::Measured) {
        // The window's own timer would tick too, unmeasured, while the event
        // loop repaints between the measured ticks.
        probe_.holdTimers(true);
        probe_.onTick = [this](platform::Timer&, qint64 ns) { tickNs_ = ns; };
    } else {
        // Made ready for the next tick as soon as one has run.
        probe_.onTick = [this](platform::Timer&, qint64) { ranOnItsOwn(); };
    }
    restart();
}

BenchRace::~BenchRace()
{
    form_.setMessageBox(nullptr);
}

int BenchRace::gameOvers() const
{
    return static_cast<int>(box_.shown.size());
}

std::int64_t BenchRace::tick()
{
    keepClear();
    tickNs_ = 0;
    paintNs_ = 0;
    probe_.tick(form_.Timer1);
    ++ticksThisGame_;
    ++ticks_;
    return tickNs_;
}

void BenchRace::ranOnItsOwn()
{
    ++ticksThisGame_;
    ++ticks_;
    keepClear();
}

std::int64_t BenchRace::paint()
{
    QCoreApplication::processEvents();
    return std::exchange(paintNs_, 0);
}

void BenchRace::keepClear()
{
    if (form_.Timer1.Interval() == 0 || ticksThisGame_ >= GameTicks)
        restart();
    // Where the enemy could reach the car's band, the car goes to the far
    // side of the road, out of reach of both steps of the coming tick.
    const bool near = form_.enemyy > 1500 && std::abs(form_.enemyx - form_.carx) < 1000;
    if (near)
        form_.carx = form_.enemyx < 2000 ? 3900 : 100;
}

void BenchRace::restart()
{
    form_.load();
    form_.click(form_.Command1);
    ticksThisGame_ = 0;
}
