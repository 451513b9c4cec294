// ザンヴィク: a small road race in one window.
#include "game/Form1.h"
#include "game/RaceRun.h"
#include "platform/qt/QtRuntime.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

constexpr int BadArguments = 2;

int usage()
{
    std::fputs("usage: zanvik [--watch CODE]\n", stderr);
    return BadArguments;
}

} // namespace

int main(int argc, char* argv[])
{
    qtbackend::QtRuntime runtime(argc, argv); // takes Qt's own options out of argv
    // `--watch` takes a run's code or a link to it, as a player sends them.
    std::optional<std::string_view> watched;
    if (argc == 3 && std::strcmp(argv[1], "--watch") == 0)
        watched = argv[2];
    else if (argc != 1)
        return usage();
    Form1 form;
    RaceRun race(form);
    return runtime.run(race, ZANVIK_PAGE_URL, watched);
}
