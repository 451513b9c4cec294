#pragma once

#include "ClientPlacement.h"
#include "platform/runs/RunGame.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QApplication;

namespace platform {
class Form;
class RunGame;
} // namespace platform

namespace qtbackend {

class QtFormWindow;
class QtMessageBox;

// Runs a form on the desktop: the application, its default font, the window,
// the message box, and the event loop until the window is closed.
class QtRuntime {
public:
    // Fails with one clear line and exit code 1 where there is no display.
    QtRuntime(int& argc, char** argv);
    ~QtRuntime();

    // Creates the window hidden, raises the form's Load event, shows the
    // window and dispatches events until it is closed, recording every game;
    // Ctrl+C copies the last one, as a link to the page at pageUrl if given.
    // A run to watch plays first, from the title screen, and the window is
    // the player's once its box is closed: its code, or a link to it, as a
    // player sends them. Returns the exit code: 2, with the reason on
    // standard error and no window shown, if the run cannot be played here.
    // The window shows at the size asked for, as far as the screen holds it.
    int run(platform::RunGame& game, const std::string& pageUrl = {},
            std::optional<std::string_view> watch = {}, WindowSize size = {});

    // The next run() races a run: the window's first game has its course,
    // with its ghost beside it; the result goes to
    // standard output and to a small window below the game's. A code that
    // cannot be raced here is refused as a run to watch is.
    void race(std::string_view code) { raced_ = code; }

    // Builds the window for a form and wires the runtime's services to it,
    // without showing it.
    std::unique_ptr<QtFormWindow> attach(platform::Form& form);

    // The family of the runtime's default font: one that writes Japanese.
    static const char* fontFamily();

    // Drops the note Qt's offscreen platform gives each time a fixed-size
    // window shows (the game's, its message box's), for the tools and tests
    // that run there: their standard error is kept for what went wrong.
    static void quietSizeHintNotes();

private:
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<QtMessageBox> messageBox_;
    std::optional<std::string_view> raced_;
};

} // namespace qtbackend
