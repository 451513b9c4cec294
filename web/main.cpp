// ザンヴィク in the browser: the game's window on the page's runtime, which
// the page's script starts once it has read its query string.
#include "PageTrace.h"
#include "game/Form1.h"
#include "game/RaceRun.h"
#include "platform/web/WebRuntime.h"

const platform::TextFace& bakedFace();

int main()
{
    static Form1 form;
    static RaceRun race(form);
    auto& runtime = webbackend::WebRuntime::attach(race, bakedFace());
    runtime.racesWith(RaceRun::newGame);
    runtime.onTraced = [&runtime] { static PageTrace trace(form, runtime); };
    return 0;
}
