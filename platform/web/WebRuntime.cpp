#include "WebRuntime.h"

#include "platform/KeyCode.h"
#include "platform/KeyTable.h"

#include <emscripten.h>

namespace webbackend {

namespace {

WebRuntime* runtime = nullptr;

// clang-format off
EM_JS(void, traceLine, (const char* line), {
    Module.page.trace(UTF8ToString(line));
});
EM_JS(void, knowKey, (int browserKeyCode, int code, int own, const char* word,
                     const char* browserName), {
    Module.page.knowKey(browserKeyCode, code, own !== 0, UTF8ToString(word),
                        UTF8ToString(browserName));
});
// clang-format on

// The game's own keys, which the page keeps from the browser: the arrows
// steer rather than scroll, Enter clicks START rather than the focused
// button, and Tab goes round the window's tab stops, never off the game.
bool ownKey(int code)
{
    using namespace platform::KeyCode;
    return code == Enter || code == Left || code == Up || code == Right || code == Down ||
           code == Tab;
}

// The page reads a key by the browser's keyCode.
void tellKeys()
{
    for (const platform::KeyTable::Key& key : platform::KeyTable::keys())
        knowKey(key.browserKeyCode, key.code, ownKey(key.code), key.word.c_str(),
                key.browserName.c_str());
}

} // namespace

WebRuntime& WebRuntime::attach(platform::Form& form, const platform::TextFace& face)
{
    static WebRuntime one(form, face);
    runtime = &one;
    return one;
}

WebRuntime* WebRuntime::current()
{
    return runtime;
}

WebRuntime::WebRuntime(platform::Form& form, const platform::TextFace& face)
    : form_(form), window_(form, face)
{
    tellKeys();
    form_.setMessageBox(&box_);
}

void WebRuntime::writeTrace(const std::string& line)
{
    traceLine(line.c_str());
}

void WebRuntime::start(bool seeded, double seed, bool traced)
{
    if (seeded)
        form_.random().fixSeed(static_cast<std::uint64_t>(seed));
    if (traced && onTraced)
        onTraced();
    form_.load();
    window_.show();
}

} // namespace webbackend

// What the page's script calls. Each delivers one event as the window system
// would and draws the window once the event procedure has run.
extern "C" {

EMSCRIPTEN_KEEPALIVE void zanvik_start(int seeded, double seed, int traced)
{
    webbackend::WebRuntime::current()->start(seeded != 0, seed, traced != 0);
}

EMSCRIPTEN_KEEPALIVE int zanvik_timer()
{
    auto& runtime = *webbackend::WebRuntime::current();
    const bool ran = runtime.window().tick();
    if (ran)
        runtime.window().present();
    return ran;
}

EMSCRIPTEN_KEEPALIVE void zanvik_key(int down, int keyCode, int shift)
{
    auto& runtime = *webbackend::WebRuntime::current();
    if (down) {
        runtime.form().keyDown(keyCode, shift);
        // The window previews the key; Enter then clicks the default button,
        // and Tab moves the focus.
        if (keyCode == platform::KeyCode::Enter)
            runtime.form().pressDefault();
        else if (keyCode == platform::KeyCode::Tab)
            runtime.window().tab((shift & 1) != 0);
    } else {
        runtime.form().keyUp(keyCode, shift);
    }
    runtime.window().present();
}

EMSCRIPTEN_KEEPALIVE void zanvik_click(int index)
{
    auto& runtime = *webbackend::WebRuntime::current();
    platform::Control* control = runtime.window().control(index);
    if (control && control->kind() == platform::Control::Kind::CommandButton) {
        auto& button = static_cast<platform::CommandButton&>(*control);
        runtime.window().clicked(button);
        runtime.form().click(button);
    }
    runtime.window().present();
}

} // extern "C"
