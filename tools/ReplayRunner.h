#pragma once

#include "Command.h"
#include "FormSnapshot.h"
#include "InputSender.h"
#include "RunMeter.h"
#include "platform/FormObserver.h"
#include "platform/qt/WindowProbe.h"

#include <QObject>
#include <QPoint>

#include <string>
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
class ReplayRunner : public QObject, private platform::FormObserver {
    Q_OBJECT
public:
    ReplayRunner(Form1& form, qtbackend::QtFormWindow& window, ReplayMessageBox& box,
                 TraceWriter& trace, std::vector<Command> commands);
    ~ReplayRunner() override;

    // Runs the seeds and draws that head the script at once, so that they
    // reach the reset of the window's load as well and the first game repeats.
    void setUp();
    // Runs the rest from the event loop; the loop ends with the script, and
    // its exit code is the replay's.
    void start();

private:
    void controlChanged(platform::Control& control) override;

    void postStep();
    void step();
    void execute(const Command& command);
    void tick(long count);
    void runFor(double seconds);
    void click(const Command& command);
    void clickAt(QPoint point);
    void writeControls();
    void shot(const Command& command);
    void savePictures(const Command& command);
    void fail(const Command& command, const std::string& message);
    void finish(int code);

    void tickRan(qint64 handlerNs);
    void boxOpened();
    void boxClosed();

    Form1& form_;
    qtbackend::QtFormWindow& window_;
    ReplayMessageBox& box_;
    TraceWriter& trace_;
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    bool stepPosted_ = false;
    bool finished_ = false;
    // Inside `run`: the real timer ticks, and a game over restarts at once.
    bool running_ = false;
    int ticksSinceStart_ = 0;
    int lastInterval_ = 0;
    qtbackend::WindowProbe probe_;
    InputSender input_;
    FormSnapshot snapshot_;
    RunMeter meter_;
};
