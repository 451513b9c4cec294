#pragma once

#include "TraceWriter.h"
#include "WatchedBox.h"
#include "platform/qt/QtMessageBox.h"

// The game's message box as the player meets it, a real modal QMessageBox,
// told in the trace as it opens and as it closes. The replay goes on from
// inside the box's own loop through onOpened.
class ReplayMessageBox : public WatchedBox {
public:
    ReplayMessageBox(QWidget* parent, TraceWriter& trace);

    void show(const std::string& prompt, const std::string& title) override;

    // Dismisses the open message box with OK; false when none is open.
    static bool dismissOpen();

private:
    qtbackend::QtMessageBox box_;
    TraceWriter& trace_;
};
