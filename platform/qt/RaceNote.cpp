#include "RaceNote.h"

#include <QWidget>

namespace qtbackend {

RaceNote::RaceNote(QWidget& game) : QLabel(&game, Qt::Tool), game_(game)
{
    setObjectName("raceNote");
    setWindowTitle(game.windowTitle() + " race");
    setMargin(8);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // It must not take the keys from the game: the next race is the game's.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

void RaceNote::tell(const QString& line)
{
    setText(line + "\nCtrl+C copies your run, for the other player to race.");
    adjustSize();
    const QRect frame = game_.frameGeometry();
    move(frame.left(), frame.bottom() + 1);
    show();
}

} // namespace qtbackend
