// ザンヴィク: a small road race in one window.
#include "game/Form1.h"
#include "game/RaceRun.h"
#include "platform/forms/CalendarDay.h"
#include "platform/qt/QtCalendar.h"
#include "platform/qt/QtRuntime.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

constexpr int BadArguments = 2;

int usage()
{
    std::fputs("usage: zanvik [--scale N] [--fullscreen] [--watch CODE] [--race CODE] [--today]\n",
               stderr);
    return BadArguments;
}

// A whole number from 1 up; one larger than the screen holds is the window's
// to bring down, so a launcher's "--scale 4" suits every screen.
bool readScale(const char* text, int& scale)
{
    if (!*text || std::strspn(text, "0123456789") != std::strlen(text))
        return false;
    scale = 0;
    for (const char* digit = text; *digit && scale < 10000; ++digit)
        scale = scale * 10 + (*digit - '0');
    return scale > 0;
}

} // namespace

int main(int argc, char* argv[])
{
    qtbackend::QtRuntime runtime(argc, argv); // takes Qt's own options out of argv
    qtbackend::WindowSize size;
    // `--watch` takes a run's code or a link to it, as a player sends them.
    std::optional<std::string_view> watched;
    // `--today`: every game on the course of the day, in UTC, that its reset falls on.
    bool today = false;
    for (int i = 1; i < argc; ++i) {
        const bool valued = i + 1 < argc;
        if (std::strcmp(argv[i], "--fullscreen") == 0) {
            size.fullScreen = true;
        } else if (std::strcmp(argv[i], "--scale") == 0 && valued) {
            if (!readScale(argv[++i], size.scale)) {
                std::fprintf(stderr, "zanvik: --scale takes a whole number from 1 up, not '%s'\n",
                             argv[i]);
                return BadArguments;
            }
        } else if (std::strcmp(argv[i], "--watch") == 0 && valued) {
            watched = argv[++i];
        } else if (std::strcmp(argv[i], "--race") == 0 && valued) {
            runtime.race(argv[++i]);
        } else if (std::strcmp(argv[i], "--today") == 0) {
            today = true;
        } else {
            return usage();
        }
    }
    Form1 form;
    RaceRun race(form);
    if (today)
        platform::seedFromCalendar(form.random(), qtbackend::todayInUtc);
    return runtime.run(race, ZANVIK_PAGE_URL, watched, size);
}
