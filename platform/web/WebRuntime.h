#pragma once

#include "WebFormWindow.h"
#include "WebMessageBox.h"
#include "platform/input/PadInput.h"
#include "platform/runs/RunSession.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace webbackend {

// Runs the game in the page: the window, the message box, the recorder of
// every game and, on the page's asking, the trace. The page's script
// delivers every event through the functions this runtime exports, and each
// is drawn once it has run.
class WebRuntime {
public:
    // The one runtime of the page, made for the game's window.
    static WebRuntime& attach(platform::RunGame& game, const platform::TextFace& face);
    static WebRuntime* current();

    // Raises the window's Load event and shows the window; with a seed every
    // reseed uses it, and with the trace on onTraced runs first.
    void start(bool seeded, double seed, bool traced);

    // From now on every reset plays the course of the day in UTC, by the
    // browser's clock, or of the day that dayForTests names (YYYY-MM-DD),
    // if it names one. On the title screen the next game is already the
    // day's; a game or a replay under way goes on, and the game after it is.
    void followToday(std::string_view dayForTests);

    platform::Form& form() { return form_; }
    WebFormWindow& window() { return window_; }
    WebMessageBox& messageBox() { return box_; }
    platform::RunSession& runs() { return runs_; }

    // The code of the last game that ended, or empty when it has none.
    std::string lastRunCode() const;
    // Plays the run of a code, or of a link that holds one, from its START,
    // leaving whatever the window was doing: empty, or why it cannot be
    // played (and then the window is on its title screen, free to play).
    // The page hears of its end by replayEnded.
    platform::RunReason watch(std::string_view link);
    bool watching() const { return runs_.playing(); }
    // The next game races the run of a code, or of a link that holds one:
    // empty, or why it cannot be raced. The page hears the race's result
    // by raceEnded, before the game's end.
    platform::RunReason race(std::string_view link);
    // Abandons a run that is playing; the window is back on its title screen.
    void endWatching();
    // The player takes the wheel of the run playing at the tick shown: the
    // tick, or -1 when no run plays.
    int takeOver();
    // The run playing, at a tick of it at once, drawn once it is there:
    // empty, or why it cannot be.
    platform::RunReason seek(double tick);

    // A pad as the page read it, by the browser's number for it; a pad
    // pulled out is read as holding nothing. What it pressed or let go goes
    // back to the page as keys (Module.page.padKey), to go the keyboard's
    // way, and B as Module.page.padBack. The page reads its pads while the
    // box is up too, when nothing may reach the window: the page knows the box.
    void readPad(int index, const platform::PadState& state);

    // Starts the page's developer trace, before the window loads. The trace
    // is the page entry point's, which may set the game's box in front of
    // this runtime's; each of its lines goes to the page by writeTrace.
    std::function<void()> onTraced;
    static void writeTrace(const std::string& line);

private:
    WebRuntime(platform::RunGame& game, const platform::TextFace& face);

    platform::RunGame& game_;
    platform::Form& form_;
    WebFormWindow window_;
    WebMessageBox box_;
    platform::RunSession runs_;
    // Browsers number their pads from 0 and give a number free again to the
    // next pad; more pads than this at once are not read.
    std::array<platform::PadInput, 4> pads_{};
    bool started_ = false;
};

} // namespace webbackend
