#pragma once

#include "replay/RaceTrace.h"
#include "replay/ReplayMessageBox.h"
#include "replay/TraceWriter.h"

class Form1;

namespace webbackend {
class WebRuntime;
}

// The page's developer trace: zanvik-replay's own lines for every tick, every
// random draw and the message box, each handed to the page as it happens.
// The box the game shows is the runtime's, told as it opens and closes.
class PageTrace {
public:
    PageTrace(Form1& form, webbackend::WebRuntime& runtime);

private:
    TraceWriter trace_;
    RaceTrace race_;
    ReplayMessageBox box_;
};
