/*
 * Writes one trace line before the wrapped box's wait and one after, so lines traced meanwhile
 * fall between.
 */
#include "ReplayMessageBox.h"

void ReplayMessageBox::show(const std::string& prompt, const std::string& title)
{
    trace_.write(JsonObject().add(
        "msgbox", JsonObject().add("title", title).add("prompt", prompt).add("buttons", "OK")));
    WatchedBox::show(prompt, title);
    trace_.write(JsonObject().add("dismissed", true));
}
