/*
 * Wraps another message box's show in trace lines and optional callbacks; onOpened comes first
 * because box_.show returns only after the wait.
 */
#include "replay/ReplayMessageBox.h"

void ReplayMessageBox::show(const std::string& prompt, const std::string& title)
{
    trace_.write(JsonObject().add(
        "msgbox", JsonObject().add("title", title).add("prompt", prompt).add("buttons", "OK")));
    if (onOpened)
        onOpened();
    box_.show(prompt, title);
    if (onClosed)
        onClosed();
    trace_.write(JsonObject().add("dismissed", true));
}
