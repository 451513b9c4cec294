#include "Samples.h"

#include <algorithm>
#include <cmath>

namespace {

// The nearest-rank percentile of sorted samples, in microseconds.
double percentileUs(const std::vector<std::int64_t>& sorted, double p)
{
    if (sorted.empty())
        return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100 * double(sorted.size())));
    return double(sorted[std::max<std::size_t>(rank, 1) - 1]) / 1e3;
}

} // namespace

Samples::Samples(std::size_t expected)
{
    ns_.reserve(expected);
}

void Samples::add(std::int64_t nanoseconds)
{
    ns_.push_back(nanoseconds);
}

void Samples::report(benchmark::State& state, const std::string& prefix) const
{
    std::vector<std::int64_t> sorted = ns_;
    std::sort(sorted.begin(), sorted.end());
    state.counters[prefix + "p50_us"] = percentileUs(sorted, 50);
    state.counters[prefix + "p99_us"] = percentileUs(sorted, 99);
    state.counters[prefix + "max_us"] = percentileUs(sorted, 100);
}
