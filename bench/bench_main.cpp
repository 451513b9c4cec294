// zanvik-bench: Google Benchmark programs for the game's tick and paint, and
// for the empty window they are held against. Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise; QT_SCALE_FACTOR=2 measures a scale-2 display.
#include "RaceBenchmarks.h"
#include "platform/qt/QtRuntime.h"

#include <QString>
#include <QtGlobal>

#include <benchmark/benchmark.h>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtbackend::QtRuntime runtime(argc, argv);
    qtbackend::QtRuntime::quietSizeHintNotes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerBenchmarks(runtime);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
