#include "WebRuntime.h"

#include <emscripten.h>

namespace webbackend {

namespace {

WebRuntime* runtime = nullptr;

// clang-format off
EM_JS(void, traceLine, (const char* line), {
    Module.page.trace(UTF8ToString(line));
});
// clang-format on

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
    form_.setMessageBox(&box_);
    // The crash shows behind the box, as the tick left it.
    box_.onOpened = [this](const std::string&, const std::string&) { window_.present(); };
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
    window_.present();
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
    if (down)
        runtime.form().keyDown(keyCode, shift);
    else
        runtime.form().keyUp(keyCode, shift);
    runtime.window().present();
}

EMSCRIPTEN_KEEPALIVE void zanvik_press_default()
{
    auto& runtime = *webbackend::WebRuntime::current();
    runtime.form().pressDefault();
    runtime.window().present();
}

EMSCRIPTEN_KEEPALIVE void zanvik_click(int index)
{
    auto& runtime = *webbackend::WebRuntime::current();
    platform::Control* control = runtime.window().control(index);
    if (control && control->kind() == platform::Control::Kind::CommandButton)
        runtime.form().click(static_cast<platform::CommandButton&>(*control));
    runtime.window().present();
}

} // extern "C"
