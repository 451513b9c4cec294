// zanvik-replay: runs the real Form1 on Qt's offscreen platform, feeds it a
// script of input and prints what the game did as JSON Lines.
#include "ReplayMessageBox.h"
#include "ReplayRunner.h"
#include "ScriptParser.h"
#include "TraceWriter.h"
#include "platform/Twips.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtRuntime.h"
#include "window/Form1.h"

#include <QApplication>

#include <cstdio>
#include <fstream>
#include <iostream>

namespace {

// The exit code of a script that cannot run: a bad line, or no script at all.
constexpr int BadScript = 2;

QtMessageHandler qtMessages = nullptr;

// Qt's offscreen platform warns of every fixed-size window, the game's and
// its message box's alike; standard error is kept for what went wrong.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        qtMessages(type, context, message);
}

// Every control with a place in the window can be clicked at its centre.
std::set<std::string> clickableNames(const Form1& form)
{
    std::set<std::string> names;
    for (const platform::Control* c : form.controls())
        if (c->kind() != platform::Control::Kind::Timer)
            names.insert(c->Name());
    return names;
}

bool readScript(const char* path, const Form1& form, std::vector<Command>& commands)
{
    std::ifstream file;
    if (path) {
        file.open(path);
        if (!file) {
            std::fprintf(stderr, "zanvik-replay: cannot read %s\n", path);
            return false;
        }
    }
    ScriptParser parser(clickableNames(form), platform::toPixels(form.ScaleWidth()),
                        platform::toPixels(form.ScaleHeight()));
    if (!parser.parse(path ? file : std::cin)) {
        std::fprintf(stderr, "%s\n", parser.error().c_str());
        return false;
    }
    commands = parser.commands();
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtbackend::QtRuntime runtime(argc, argv); // takes Qt's own options out of argv
    qtMessages = qInstallMessageHandler(quietOffscreen);
    if (argc > 2) {
        std::fputs("usage: zanvik-replay [SCRIPT]\n", stderr);
        return BadScript;
    }
    Form1 form;
    std::unique_ptr<qtbackend::QtFormWindow> window = runtime.attach(form);
    std::vector<Command> commands;
    if (!readScript(argc == 2 ? argv[1] : nullptr, form, commands))
        return BadScript;

    TraceWriter trace(stdout);
    ReplayMessageBox box(window.get(), trace);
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
