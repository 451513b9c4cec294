#pragma once

#include "replay/JsonObject.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <vector>

// What the real timer delivered over a `run`: how many ticks ran, the time
// between two ticks of one game, the tick handler's own time and the time the
// window took to repaint.
class RunMeter {
public:
    void start();
    // A tick ran. The first of a game came after START, so no gap leads to
    // it; the one that ended a game waited in the box, for as long as the
    // player took, so its time is not the handler's.
    void tickRan(qint64 handlerNs, bool firstOfGame, bool endedGame);
    void painted(qint64 ns);

    JsonObject report(double seconds) const;

private:
    QElapsedTimer clock_;
    qint64 lastTickStartNs_ = -1;
    int ticks_ = 0;
    std::vector<double> gapsMs_;
    std::vector<double> ticksUs_;
    std::vector<double> paintsUs_;
};
