#include "WebMessageBox.h"

#include "platform/forms/Timer.h"

#include <emscripten.h>

namespace webbackend {

namespace {

// clang-format off
EM_JS(void, openBox, (const char* prompt, const char* title), {
    Module.page.openBox(UTF8ToString(prompt), UTF8ToString(title));
});
EM_JS(int, boxIsOpen, (), {
    return Module.page.boxIsOpen() ? 1 : 0;
});
// clang-format on

} // namespace

void WebMessageBox::show(const std::string& prompt, const std::string& title)
{
    openBox(prompt.c_str(), title.c_str());
    // A page has no nested event loop: the tick sleeps here, handing the
    // browser back its turn, until the dialog is gone.
    while (boxIsOpen())
        emscripten_sleep(platform::Timer::Period);
}

} // namespace webbackend
