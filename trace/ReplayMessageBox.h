#pragma once

#include "TraceWriter.h"
#include "WatchedBox.h"

// The game's message box as the player meets it, told in the trace as it
// opens and as it closes. The box itself is the backend's: a real modal
// dialog on the desktop, the script's own stand-in where there is no screen.
// The replay goes on from inside the box's wait through onOpened.
class ReplayMessageBox : public WatchedBox {
public:
    ReplayMessageBox(platform::MessageBox& box, TraceWriter& trace)
        : WatchedBox(&box), trace_(trace)
    {}

    void show(const std::string& prompt, const std::string& title) override;

private:
    TraceWriter& trace_;
};
