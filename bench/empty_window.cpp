// zanvik-empty-window SECONDS: an empty window of the game's size, repainted
// whole at the game's 62.5 ticks a second, for the CPU figure's baseline.
#include "EmptyWindow.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: zanvik-empty-window SECONDS\n", stderr);
        return 2;
    }
    EmptyWindow window;
    window.show();
    // The game's timer period: 16 ms.
    window.repaintEvery(16);
    QTimer::singleShot(std::atoi(argv[1]) * 1000, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
