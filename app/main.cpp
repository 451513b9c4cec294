// ザンヴィク: a small road race in one window.
#include "game/Form1.h"
#include "game/RaceRun.h"
#include "platform/qt/QtRuntime.h"

int main(int argc, char* argv[])
{
    qtbackend::QtRuntime runtime(argc, argv);
    Form1 form;
    RaceRun race(form);
    return runtime.run(race);
}
