#pragma once

#include <vector>

// The nearest-rank percentile: the smallest sample that p percent of the
// samples (0 < p <= 100) are no greater than; 0 when nothing was measured.
double percentile(std::vector<double> samples, double p);
