#pragma once

#include "platform/runs/RunSession.h"
#include "replay/ScriptPlayer.h"

#include <string>

class HeadlessWindow;
class ScriptedMessageBox;

namespace platform {
class TextFace;
}

// Plays a script against the game with no screen at all: the keys, clicks
// and ticks go where the desktop's window system would send them, and the
// game-over box holds the script inside the tick that opened it until the
// script dismisses it. Commands that need a screen stop the replay. Every
// game it plays is recorded, as the desktop's and the page's are.
class HeadlessReplay : public ScriptPlayer {
public:
    HeadlessReplay(Form1& form, HeadlessWindow& window, ScriptedMessageBox& box, TraceWriter& trace,
                   std::vector<Command> commands, platform::RunGame& game);
    ~HeadlessReplay() override;

    // Loads the game into a window that prints in face and plays the whole
    // script against it, telling trace what the game did: the replay's exit code.
    static int playScript(Form1& form, const platform::TextFace& face, TraceWriter& trace,
                          std::vector<Command> commands);
    // Plays the rest of the script to its end.
    void play();
    platform::RunSession& runs() override { return runs_; }

private:
    template <class Condition> void playWhile(Condition condition);

    bool hasScreen() const override { return false; }
    void keyDown(int keyCode, bool repeat) override;
    void keyUp(int keyCode) override;
    void click(const Command& command) override;
    void tick(long count) override;
    void dismiss(const Command& command) override;
    void holdModifier(int keyCode, bool down);

    HeadlessWindow& window_;
    ScriptedMessageBox& box_;
    platform::RunSession runs_;
    // Shift and Ctrl (platform::ShiftMask), held between their own press and release.
    int shift_ = 0;
};
