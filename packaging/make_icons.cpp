// zanvik-icons: writes the game's icon at the sizes a desktop's icon theme
// asks for, from the very picture the window shows.
//
//   zanvik-icons SIZE FILE [SIZE FILE ...]
#include "game/pictures/Pictures.h"
#include "platform/qt/QtPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <cstdio>
#include <cstdlib>

namespace {

int usage()
{
    std::fputs("usage: zanvik-icons SIZE FILE [SIZE FILE ...]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3 || argc % 2 == 0)
        return usage();
    const QImage icon = qtbackend::toQImage(pictures::icon());
    for (int i = 1; i < argc; i += 2) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*end != '\0' || size < 1 || size > 1024)
            return usage();
        // Pixel art stays sharp only when every pixel keeps a colour of the
        // drawing: nearest neighbour, never a smoothing filter.
        const QImage scaled =
            icon.scaled(int(size), int(size), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QString file = QString::fromLocal8Bit(argv[i + 1]);
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (!scaled.save(file, "PNG")) {
            std::fprintf(stderr, "zanvik-icons: cannot write %s\n", argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
