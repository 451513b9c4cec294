// zanvik-startup-probe: starts the game as app/main.cpp and QtRuntime::run do
// (runtime, Form1, attach, Load, show, event loop) and prints the wall clock,
// in nanoseconds since the epoch, once the window's first frame is painted.
// The script that runs it reads the clock just before the exec.
#include "game/Form1.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtRuntime.h"
#include "platform/qt/WindowProbe.h"

#include <QApplication>

#include <chrono>
#include <cstdio>

int main(int argc, char* argv[])
{
    qtbackend::QtRuntime runtime(argc, argv);
    Form1 form;
    std::unique_ptr<qtbackend::QtFormWindow> window = runtime.attach(form);
    qtbackend::WindowProbe probe(*window);
    bool painted = false;
    probe.onPaint = [&painted](qint64) {
        if (painted)
            return;
        painted = true;
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("%lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    };
    form.load();
    window->show();
    const int code = QApplication::exec();
    form.setMessageBox(nullptr);
    return code;
}
