#pragma once

#include <QLabel>

class QWidget;

namespace qtbackend {

// The result of a race against a run's ghost, where a player sees it with no
// terminal: a small window of its own just below the game's, which touches
// nothing of the game's window, its box or its caption. It goes with the game.
class RaceNote : public QLabel {
public:
    explicit RaceNote(QWidget& game);

    // Shows the line below the game's window, in front.
    void tell(const QString& line);

private:
    QWidget& game_;
};

} // namespace qtbackend
