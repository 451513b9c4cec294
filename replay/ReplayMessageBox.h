#pragma once

#include "platform/forms/MessageBox.h"
#include "replay/TraceWriter.h"

#include <functional>
#include <string>

// The game's message box as the player meets it, told in the trace as it
// opens and as it closes. The box itself is the backend's: a real modal
// dialog on the desktop, the script's own stand-in where there is no screen,
// the page's box in the browser. The replay goes on from inside the box's
// wait through onOpened.
class ReplayMessageBox : public platform::MessageBox {
public:
    ReplayMessageBox(platform::MessageBox& box, TraceWriter& trace) : box_(box), trace_(trace) {}

    void show(const std::string& prompt, const std::string& title) override;

    // Runs as the box opens, before the player could answer it: just before
    // the backend's box starts its own wait.
    std::function<void()> onOpened;
    // Runs once the box has been dismissed, before the procedure that showed it goes on.
    std::function<void()> onClosed;

private:
    platform::MessageBox& box_;
    TraceWriter& trace_;
};
