// zanvik-racing SECONDS: the game racing in the real event loop on its own
// timer for that long, START pressed and the car kept clear of the enemy so
// that no game over interrupts it, for the CPU figure. Prints the ticks that ran.
#include "BenchRace.h"
#include "platform/qt/QtRuntime.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    qtbackend::QtRuntime runtime(argc, argv);
    if (argc != 2) {
        std::fputs("usage: zanvik-racing SECONDS\n", stderr);
        return 2;
    }
    BenchRace race(runtime, BenchRace::Pace::RealTimer);
    QTimer::singleShot(std::atoi(argv[1]) * 1000, qApp, &QCoreApplication::quit);
    const int code = QApplication::exec();
    std::printf("{\"ticks\":%ld,\"game_overs\":%d}\n", race.ticks(), race.gameOvers());
    return code;
}
