#pragma once

namespace qtbackend {
class QtRuntime;
}

// Registers the benchmarks of one display scale: the tick, the paint after a
// tick, and the empty window's paint. Their names carry the scale.
void registerBenchmarks(qtbackend::QtRuntime& runtime);
