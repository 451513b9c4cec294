#include "ReplayMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

ReplayMessageBox::ReplayMessageBox(QWidget* parent, TraceWriter& trace)
    : box_(parent), trace_(trace)
{}

void ReplayMessageBox::show(const std::string& prompt, const std::string& title)
{
    trace_.write(JsonObject().add(
        "msgbox", JsonObject().add("title", title).add("prompt", prompt).add("buttons", "OK")));
    if (onOpened)
        onOpened();
    box_.show(prompt, title);
    trace_.write(JsonObject().add("dismissed", true));
    if (onClosed)
        onClosed();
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
