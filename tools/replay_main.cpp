// zanvik-replay: runs the real Form1 on Qt's offscreen platform, feeds it a
// script of input and prints what the game did as JSON Lines.
#include "ReplayRunner.h"
#include "game/Form1.h"
#include "game/RaceRun.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtRuntime.h"
#include "replay/ReplayMessageBox.h"
#include "replay/ReplayScript.h"
#include "replay/TraceWriter.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtbackend::QtRuntime runtime(argc, argv); // takes Qt's own options out of argv
    qtbackend::QtRuntime::quietSizeHintNotes();
    if (argc > 2) {
        std::fputs("usage: zanvik-replay [SCRIPT]\n", stderr);
        return BadScript;
    }
    Form1 form;
    RaceRun race(form);
    std::unique_ptr<qtbackend::QtFormWindow> window = runtime.attach(form);
    window->record(race);
    std::vector<Command> commands;
    if (!readReplayScript(argc == 2 ? argv[1] : nullptr, form, commands))
        return BadScript;

    TraceWriter trace(stdout);
    qtbackend::QtMessageBox modal(window.get());
    ReplayMessageBox box(modal, trace);
    form.setMessageBox(&box);
    ReplayRunner runner(form, *window, box, trace, std::move(commands));
    runner.setUp();
    form.load();
    window->show();
    // On a desktop the new window is the active one, with START focused.
    window->activateWindow();
    QCoreApplication::processEvents();
    runner.start();
    const int code = QApplication::exec();
    form.setMessageBox(nullptr);
    return code;
}
