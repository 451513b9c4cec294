#include "ReplayMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

// The real box is a member, built after the WatchedBox it is handed to; it
// is only shown once both are built.
ReplayMessageBox::ReplayMessageBox(QWidget* parent, TraceWriter& trace)
    : WatchedBox(&box_), box_(parent), trace_(trace)
{}

void ReplayMessageBox::show(const std::string& prompt, const std::string& title)
{
    trace_.write(JsonObject().add(
        "msgbox", JsonObject().add("title", title).add("prompt", prompt).add("buttons", "OK")));
    WatchedBox::show(prompt, title);
    trace_.write(JsonObject().add("dismissed", true));
}

bool ReplayMessageBox::dismissOpen()
{
    QMessageBox* box = qtbackend::QtMessageBox::open();
    QAbstractButton* ok = box ? box->button(QMessageBox::Ok) : nullptr;
    if (!ok)
        return false;
    ok->click();
    return true;
}
