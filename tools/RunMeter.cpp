#include "RunMeter.h"

#include "Percentile.h"

#include <cmath>

namespace {

// A wall clock is worth printing to the microsecond, a handler to a tenth of one.
double rounded(double value, double perUnit)
{
    return std::round(value * perUnit) / perUnit;
}

JsonObject spread(const std::vector<double>& samples, double perUnit, bool withMax)
{
    JsonObject figures;
    figures.add("p50", rounded(percentile(samples, 50), perUnit))
        .add("p99", rounded(percentile(samples, 99), perUnit));
    if (withMax)
        figures.add("max", rounded(percentile(samples, 100), perUnit));
    return figures;
}

} // namespace

void RunMeter::start()
{
    ticks_ = 0;
    gapsMs_.clear();
    ticksUs_.clear();
    paintsUs_.clear();
    lastTickStartNs_ = -1;
    clock_.start();
}

void RunMeter::tickRan(qint64 handlerNs, bool firstOfGame, bool endedGame)
{
    ++ticks_;
    if (!endedGame)
        ticksUs_.push_back(double(handlerNs) / 1e3);
    // From the start of one tick to the start of the next.
    const qint64 startNs = clock_.nsecsElapsed() - handlerNs;
    if (!firstOfGame && lastTickStartNs_ >= 0)
        gapsMs_.push_back(double(startNs - lastTickStartNs_) / 1e6);
    lastTickStartNs_ = startNs;
}

void RunMeter::painted(qint64 ns)
{
    paintsUs_.push_back(double(ns) / 1e3);
}

JsonObject RunMeter::report(double seconds) const
{
    return JsonObject()
        .add("seconds", seconds)
        .add("ticks", ticks_)
        .add("gap_ms", spread(gapsMs_, 1e3, true))
        .add("tick_us", spread(ticksUs_, 10, false))
        .add("paint_us", spread(paintsUs_, 10, false));
}
