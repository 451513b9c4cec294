#include "WebRuntime.h"

#include "platform/forms/CalendarDay.h"
#include "platform/input/KeyCode.h"
#include "platform/runs/RunGame.h"

#include <emscripten.h>

#include <cmath>
#include <optional>

namespace webbackend {

namespace {

WebRuntime* runtime = nullptr;

// clang-format off
EM_JS(void, traceLine, (const char* line), {
    Module.page.trace(UTF8ToString(line));
});
EM_JS(void, padKey, (int down, int code), {
    Module.page.padKey(down !== 0, code);
});
EM_JS(void, padBack, (), {
    Module.page.padBack();
});
EM_JS(void, replayStarted, (int score), {
    Module.page.replayStarted(score);
});
EM_JS(void, replayEnded, (const char* mismatch), {
    Module.page.replayEnded(UTF8ToString(mismatch));
});
// The browser's clock: its day in UTC, read once for all three numbers.
EM_JS(void, readUtcDay, (int* day), {
    const now = new Date();
    HEAP32[day >> 2] = now.getUTCFullYear();
    HEAP32[(day >> 2) + 1] = now.getUTCMonth() + 1;
    HEAP32[(day >> 2) + 2] = now.getUTCDate();
});
EM_JS(void, raceEnded, (int player, int ghost, const char* mismatch), {
    Module.page.raceEnded(player, ghost, UTF8ToString(mismatch));
});
// clang-format on

// A reason as the page reads it: its key's name, then each value, after a
// tab each. No value holds a tab: they are numbers, and letters of a code.
std::string toldToPage(const platform::RunReason& reason)
{
    std::string told(reason.name());
    for (const std::string& value : reason.values())
        told += '\t' + value;
    return told;
}

platform::CalendarDay browserToday()
{
    int day[3] = {};
    readUtcDay(day);
    return {day[0], day[1], day[2]};
}

} // namespace

WebRuntime& WebRuntime::attach(platform::RunGame& game, const platform::TextFace& face)
{
    static WebRuntime one(game, face);
    runtime = &one;
    return one;
}

WebRuntime* WebRuntime::current()
{
    return runtime;
}

WebRuntime::WebRuntime(platform::RunGame& game, const platform::TextFace& face)
    : game_(game), form_(game.form()), window_(form_, face), runs_(game, window_.input())
{
    form_.setMessageBox(&box_);
    runs_.onPlayed = [](const platform::RunReason& mismatch) {
        replayEnded(toldToPage(mismatch).c_str());
    };
    runs_.onRaced = [](const platform::RaceResult& result) {
        raceEnded(int(result.player), int(result.ghost), toldToPage(result.mismatch).c_str());
    };
    runs_.onGhost = [this](const platform::GhostCar& ghost) { window_.showGhost(ghost); };
}

std::string WebRuntime::lastRunCode() const
{
    return runs_.lastRunCode().value_or(std::string());
}

platform::RunReason WebRuntime::watch(std::string_view link)
{
    // The run is played to its end where no one sees it first: the line can
    // say at once that its score holds, or why it cannot be played.
    if (platform::RunReason why = runs_.check(link); !why.empty())
        return why;
    platform::RunReason why = runs_.play(link, platform::RunSession::GiveWay::Yes);
    window_.present();
    if (why.empty())
        replayStarted(runs_.played().score);
    return why;
}

platform::RunReason WebRuntime::race(std::string_view link)
{
    return runs_.race(link);
}

void WebRuntime::endWatching()
{
    if (runs_.stopPlaying())
        window_.present();
}

int WebRuntime::takeOver()
{
    if (!runs_.takeOver().empty())
        return -1;
    return static_cast<int>(*runs_.takenOverAt());
}

platform::RunReason WebRuntime::seek(double tick)
{
    // The page's number may be any double: one that is no whole tick is refused too.
    platform::RunReason why =
        tick >= 0 && tick < 4e9 && std::floor(tick) == tick
            ? runs_.seek(static_cast<std::int64_t>(tick))
            : platform::RunReason(platform::RunReason::Key::NotATick, {std::to_string(tick)});
    window_.present();
    return why;
}

void WebRuntime::readPad(int index, const platform::PadState& state)
{
    if (index < 0 || std::size_t(index) >= pads_.size())
        return;
    using Kind = platform::PadInput::Change::Kind;
    for (const platform::PadInput::Change& change : pads_[std::size_t(index)].read(state)) {
        if (change.kind == Kind::Back)
            padBack();
        else
            padKey(change.kind == Kind::KeyDown, change.keyCode);
    }
}

void WebRuntime::writeTrace(const std::string& line)
{
    traceLine(line.c_str());
}

void WebRuntime::followToday(std::string_view dayForTests)
{
    if (const std::optional<platform::CalendarDay> day = platform::CalendarDay::read(dayForTests))
        platform::seedFromCalendar(form_.random(), [day = *day] { return day; });
    else
        platform::seedFromCalendar(form_.random(), browserToday);
    // With no game under way the window is on its title screen, whose reset
    // seeded the next game from the clock: the reset runs again, from the day.
    if (started_ && !form_.busy() && !runs_.recorder().recording()) {
        game_.abandon();
        window_.present();
    }
}

void WebRuntime::start(bool seeded, double seed, bool traced)
{
    started_ = true;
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

EMSCRIPTEN_KEEPALIVE void zanvik_today(const char* dayForTests)
{
    webbackend::WebRuntime::current()->followToday(dayForTests);
}

EMSCRIPTEN_KEEPALIVE int zanvik_timer()
{
    auto& runtime = *webbackend::WebRuntime::current();
    const bool ran = runtime.window().tick();
    if (ran)
        runtime.window().present();
    return ran;
}

EMSCRIPTEN_KEEPALIVE void zanvik_key(int down, int keyCode, int shiftKey, int ctrlKey, int altKey,
                                     int repeat)
{
    auto& runtime = *webbackend::WebRuntime::current();
    runtime.window().key(down != 0, keyCode,
                         platform::shiftState(shiftKey != 0, ctrlKey != 0, altKey != 0),
                         repeat != 0);
    runtime.window().present();
}

EMSCRIPTEN_KEEPALIVE void zanvik_click(int index)
{
    auto& runtime = *webbackend::WebRuntime::current();
    platform::Control* control = runtime.window().control(index);
    if (control && control->kind() == platform::Control::Kind::CommandButton)
        runtime.window().click(static_cast<platform::CommandButton&>(*control));
    runtime.window().present();
}

EMSCRIPTEN_KEEPALIVE void zanvik_back()
{
    auto& runtime = *webbackend::WebRuntime::current();
    runtime.window().back();
    runtime.window().present();
}

// Reads the pad alone: what it changed reaches the window only by the
// page's own key path, which keeps it from the window while the box is up.
// So the page reads its pads while the tick waits in the box as well.
EMSCRIPTEN_KEEPALIVE void zanvik_pad(int index, int left, int right, int a, int b, int start,
                                     double stickX)
{
    webbackend::WebRuntime::current()->readPad(
        index, {left != 0, right != 0, a != 0, b != 0, start != 0, stickX});
}

// The returned text lives until the next call of either.
EMSCRIPTEN_KEEPALIVE const char* zanvik_last_run()
{
    static std::string code;
    code = webbackend::WebRuntime::current()->lastRunCode();
    return code.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* zanvik_watch(const char* link)
{
    static std::string why;
    why = webbackend::toldToPage(webbackend::WebRuntime::current()->watch(link));
    return why.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* zanvik_race(const char* link)
{
    static std::string why;
    why = webbackend::toldToPage(webbackend::WebRuntime::current()->race(link));
    return why.c_str();
}

EMSCRIPTEN_KEEPALIVE int zanvik_watching()
{
    return webbackend::WebRuntime::current()->watching();
}

EMSCRIPTEN_KEEPALIVE void zanvik_watch_end()
{
    webbackend::WebRuntime::current()->endWatching();
}

EMSCRIPTEN_KEEPALIVE int zanvik_take_over()
{
    return webbackend::WebRuntime::current()->takeOver();
}

EMSCRIPTEN_KEEPALIVE const char* zanvik_seek(double tick)
{
    static std::string why;
    why = webbackend::toldToPage(webbackend::WebRuntime::current()->seek(tick));
    return why.c_str();
}

// Where the run playing is: the tick shown, and its ticks in all.
EMSCRIPTEN_KEEPALIVE int zanvik_watched_tick()
{
    return static_cast<int>(webbackend::WebRuntime::current()->runs().playedTick());
}

EMSCRIPTEN_KEEPALIVE int zanvik_watched_ticks()
{
    return static_cast<int>(webbackend::WebRuntime::current()->runs().played().ticks);
}

} // extern "C"
