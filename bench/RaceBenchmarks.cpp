#include "RaceBenchmarks.h"

#include "BenchRace.h"
#include "EmptyWindow.h"
#include "Samples.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <chrono>
#include <string>
#include <thread>

namespace {

// Fixed counts, so that every run measures the same stretch of racing: 20000
// ticks are about five minutes of play over seven games.
constexpr benchmark::IterationCount TickIterations = 20000;
constexpr benchmark::IterationCount PaintIterations = 10000;
// Ten seconds of frames at the game's pace.
constexpr benchmark::IterationCount PacedIterations = 625;
constexpr std::chrono::milliseconds TickPeriod(16);

// The tick's event procedure alone, ticks back to back; the repaint it asks
// for runs between ticks, untimed, as the event loop runs it.
void tick(benchmark::State& state, qtbackend::QtRuntime* runtime)
{
    BenchRace race(*runtime);
    Samples samples(TickIterations);
    for (auto _ : state) {
        const std::int64_t ns = race.tick();
        state.SetIterationTime(double(ns) / 1e9);
        samples.add(ns);
        race.paint();
    }
    samples.report(state);
    state.counters["game_overs"] = race.gameOvers();
}

// The repaint of the window and its children after one tick, as the event
// loop runs it: only what the tick changed.
void paintAfterTick(benchmark::State& state, qtbackend::QtRuntime* runtime)
{
    BenchRace race(*runtime);
    Samples samples(PaintIterations);
    for (auto _ : state) {
        race.tick();
        const std::int64_t ns = race.paint();
        state.SetIterationTime(double(ns) / 1e9);
        samples.add(ns);
    }
    samples.report(state);
    state.counters["game_overs"] = race.gameOvers();
}

// Tick and paint once every 16 ms, as the game's timer paces them. Between
// two frames the machine does other work, so a frame finds less of the
// game's code and data in the caches than one that follows another at once.
void frameAtPace(benchmark::State& state, qtbackend::QtRuntime* runtime)
{
    BenchRace race(*runtime);
    Samples ticks(PacedIterations);
    Samples paints(PacedIterations);
    for (auto _ : state) {
        const auto next = std::chrono::steady_clock::now() + TickPeriod;
        const std::int64_t tickNs = race.tick();
        const std::int64_t paintNs = race.paint();
        state.SetIterationTime(double(tickNs + paintNs) / 1e9);
        ticks.add(tickNs);
        paints.add(paintNs);
        std::this_thread::sleep_until(next);
    }
    ticks.report(state, "tick_");
    paints.report(state, "paint_");
    state.counters["game_overs"] = race.gameOvers();
}

// The baseline: the whole of an empty window of the game's size, repainted,
// back to back or at the game's pace.
void emptyWindowPaint(benchmark::State& state, bool paced)
{
    EmptyWindow window;
    std::int64_t paintNs = 0;
    window.onPaintTimed = [&paintNs](qint64 ns) { paintNs += ns; };
    window.show();
    QCoreApplication::processEvents();
    Samples samples(PaintIterations);
    for (auto _ : state) {
        const auto next = std::chrono::steady_clock::now() + TickPeriod;
        window.update();
        paintNs = 0;
        QCoreApplication::processEvents();
        state.SetIterationTime(double(paintNs) / 1e9);
        samples.add(paintNs);
        if (paced)
            std::this_thread::sleep_until(next);
    }
    samples.report(state);
}

std::string scaled(const char* name)
{
    return std::string(name) + "/scale:" + std::to_string(qRound(qApp->devicePixelRatio()));
}

template <class... Args>
void add(const char* name, benchmark::IterationCount iterations, Args&&... args)
{
    benchmark::RegisterBenchmark(scaled(name).c_str(), std::forward<Args>(args)...)
        ->UseManualTime()
        ->Iterations(iterations)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

void registerBenchmarks(qtbackend::QtRuntime& runtime)
{
    add("tick", TickIterations, tick, &runtime);
    add("paint", PaintIterations, paintAfterTick, &runtime);
    add("frame_at_pace", PacedIterations, frameAtPace, &runtime);
    add("empty_window_paint", PaintIterations, emptyWindowPaint, false);
    add("empty_window_paint_at_pace", PacedIterations, emptyWindowPaint, true);
}
