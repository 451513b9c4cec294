#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

// Every iteration's own time. A mean hides the slow frames, and a slow frame
// is what a player sees, so the benchmarks report the tail as well.
class Samples {
public:
    explicit Samples(std::size_t expected);

    void add(std::int64_t nanoseconds);
    // Puts p50_us, p99_us and max_us beside the benchmark's mean, each
    // name after the prefix.
    void report(benchmark::State& state, const std::string& prefix = "") const;

private:
    std::vector<std::int64_t> ns_;
};
