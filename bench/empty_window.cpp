// zanvik-empty-window [--square] SECONDS: an empty window of the game's size,
// repainted whole at the game's 62.5 ticks a second, for the CPU figure's
// baseline; with --square, only a 40 × 40 square of it changes and is
// repainted each time, for the toolkit's own floor beside the game.
#include "EmptyWindow.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool square = argc == 3 && std::strcmp(argv[1], "--square") == 0;
    if (argc != (square ? 3 : 2)) {
        std::fputs("usage: zanvik-empty-window [--square] SECONDS\n", stderr);
        return 2;
    }
    EmptyWindow window;
    window.show();
    // The game's timer period: 16 ms.
    if (square)
        window.repaintSquareEvery(16);
    else
        window.repaintEvery(16);
    QTimer::singleShot(std::atoi(argv[argc - 1]) * 1000, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
