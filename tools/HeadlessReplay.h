#pragma once

#include "trace/ScriptPlayer.h"

#include <string>

class HeadlessWindow;
class ScriptedMessageBox;

namespace platform {
class TextFace;
}

// Plays a script against the game with no screen at all: the keys, clicks
// and ticks go where the desktop's window system would send them, and the
// game-over box holds the script inside the tick that opened it until the
// script dismisses it. Commands that need a screen stop the replay.
class HeadlessReplay : public ScriptPlayer {
public:
    HeadlessReplay(Form1& form, HeadlessWindow& window, ScriptedMessageBox& box, TraceWriter& trace,
                   std::vector<Command> commands);
    ~HeadlessReplay() override;

    // Loads the game into a window that prints in face and plays the whole
    // script against it, telling trace what the game did: the replay's exit code.
    static int playScript(Form1& form, const platform::TextFace& face, TraceWriter& trace,
                          std::vector<Command> commands);
    // Plays the rest of the script to its end.
    void play();
    // The first command that needs a screen, or null.
    static const Command* needingScreen(const std::vector<Command>& commands);
    // Why such a command cannot run here.
    static std::string screenNeeded(const Command& command);

private:
    template <class Condition> void playWhile(Condition condition);

    void keyDown(int keyCode, bool repeat) override;
    void keyUp(int keyCode) override;
    void click(const Command& command) override;
    void tick(long count) override;
    void run(const Command& command) override;
    void dismiss(const Command& command) override;
    void shot(const Command& command) override;
    void pictures(const Command& command) override;
    void noScreen(const Command& command);
    void holdModifier(int keyCode, bool down);

    HeadlessWindow& window_;
    ScriptedMessageBox& box_;
    // 1 Shift, 2 Ctrl, held between their own press and release.
    int shift_ = 0;
    // Space presses the focused button, and its release clicks it.
    bool spaceDown_ = false;
};
