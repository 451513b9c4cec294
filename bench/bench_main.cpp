// zanvik-bench: Google Benchmark programs for the game's tick and paint, and
// for the empty window they are held against. Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise; QT_SCALE_FACTOR=2 measures a scale-2 display.
#include "RaceBenchmarks.h"
#include "platform/qt/QtRuntime.h"

#include <QString>
#include <QtGlobal>

#include <benchmark/benchmark.h>

namespace {

QtMessageHandler qtMessages = nullptr;

// Qt's offscreen platform warns of every fixed-size window; keep the table clean.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        qtMessages(type, context, message);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtbackend::QtRuntime runtime(argc, argv);
    qtMessages = qInstallMessageHandler(quietOffscreen);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerBenchmarks(runtime);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
