#pragma once

#include "TraceWriter.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtMessageBox.h"

#include <functional>

// The game's message box as the player meets it, a real modal QMessageBox,
// told in the trace as it opens and as it closes.
class ReplayMessageBox : public platform::MessageBox {
public:
    ReplayMessageBox(QWidget* parent, TraceWriter& trace);

    void show(const std::string& prompt, const std::string& title) override;

    // Called as the box opens, just before its own event loop starts: the
    // replay goes on from inside that loop.
    std::function<void()> onOpened;
    // Called once the player has dismissed it, before the tick that opened
    // it goes on.
    std::function<void()> onClosed;

    // Dismisses the open message box with OK; false when none is open.
    static bool dismissOpen();

private:
    qtbackend::QtMessageBox box_;
    TraceWriter& trace_;
};
