/*
 * Records the box before calling onOpened, so the hook finds it in shown.
 */
#include "WatchedBox.h"

void WatchedBox::show(const std::string& prompt, const std::string& title)
{
    shown.push_back({prompt, title});
    if (onOpened)
        onOpened();
}
