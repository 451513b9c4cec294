#pragma once

#include "TraceWriter.h"
#include "platform/MessageBox.h"

#include <functional>

// The game's message box as the player meets it, told in the trace as it
// opens and as it closes. The box itself is the backend's: a real modal
// dialog on the desktop, the script's own stand-in where there is no screen.
class ReplayMessageBox : public platform::MessageBox {
public:
    ReplayMessageBox(platform::MessageBox& box, TraceWriter& trace) : box_(box), trace_(trace) {}

    void show(const std::string& prompt, const std::string& title) override;

    // Called as the box opens, just before it waits for the player: the
    // replay goes on from inside that wait.
    std::function<void()> onOpened;
    // Called once the player has dismissed it, before the tick that opened
    // it goes on.
    std::function<void()> onClosed;

private:
    platform::MessageBox& box_;
    TraceWriter& trace_;
};
