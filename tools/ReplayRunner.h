#pragma once

#include "InputSender.h"
#include "QtReplayWindow.h"
#include "RunMeter.h"
#include "platform/qt/WindowProbe.h"
#include "replay/ScriptPlayer.h"

#include <QObject>
#include <QPoint>

#include <vector>

class Form1;
class ReplayMessageBox;
class TraceWriter;

namespace qtbackend {
class QtFormWindow;
}

// Plays a script against the real game window. Each command runs in its own
// turn of the event loop, so that when a tick opens the game-over box the
// script goes on inside the box's own loop, as a player would, until the box
// is dismissed. Outside `run` the window's real timer is held back: a tick
// comes only when the script asks for one.
class ReplayRunner : public QObject, public ScriptPlayer {
    Q_OBJECT
public:
    ReplayRunner(Form1& form, qtbackend::QtFormWindow& window, ReplayMessageBox& box,
                 TraceWriter& trace, std::vector<Command> commands);
    ~ReplayRunner() override;

    // Runs the rest from the event loop; the loop ends with the script, and
    // its exit code is the replay's.
    void start();

private:
    void postStep();
    void step();
    void finish(int code) override;

    bool hasScreen() const override { return true; }
    void keyDown(int keyCode, bool repeat) override;
    void keyUp(int keyCode) override;
    void click(const Command& command) override;
    void tick(long count) override;
    void run(const Command& command) override;
    void dismiss(const Command& command) override;
    void shot(const Command& command) override;
    void showGhost(const platform::GhostCar& ghost) override;
    void pictures(const Command& command) override;
    void clickAt(QPoint point);
    platform::RunSession& runs() override;

    void tickTimed(qint64 handlerNs);
    void boxOpened();
    void boxClosed();

    QtReplayWindow windowFacts_;
    qtbackend::QtFormWindow& window_;
    ReplayMessageBox& box_;
    bool stepPosted_ = false;
    // Inside `run`: the real timer ticks, and a game over restarts at once.
    bool running_ = false;
    qtbackend::WindowProbe probe_;
    InputSender input_;
    RunMeter meter_;
};
