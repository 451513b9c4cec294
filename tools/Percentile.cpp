/*
 * Sorts its own copy of the samples and picks one by rank, without interpolating.
 */
#include "Percentile.h"

#include <algorithm>
#include <cmath>

double percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    // Five samples at p = 50 give ceil(2.5) = 3, so index 2.
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100 * double(samples.size())));
    return samples[std::max<std::size_t>(rank, 1) - 1];
}
