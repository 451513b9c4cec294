/*
 * Keeps each iteration's nanoseconds and turns them into percentile counters in microseconds at
 * the end.
 */
#include "Samples.h"

#include "tools/Percentile.h"

Samples::Samples(std::size_t expected)
{
    // Room taken up front, so that add() need not reallocate between measured iterations.
    ns_.reserve(expected);
}

void Samples::add(std::int64_t nanoseconds)
{
    ns_.push_back(nanoseconds);
}

void Samples::report(benchmark::State& state, const std::string& prefix) const
{
    std::vector<double> us;
    us.reserve(ns_.size());
    for (std::int64_t ns : ns_)
        us.push_back(double(ns) / 1e3);
    state.counters[prefix + "p50_us"] = percentile(us, 50);
    state.counters[prefix + "p99_us"] = percentile(us, 99);
    state.counters[prefix + "max_us"] = percentile(us, 100);
}
