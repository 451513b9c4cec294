#include "QtRuntime.h"

#include "QtFormWindow.h"
#include "QtMessageBox.h"
#include "RaceNote.h"
#include "SdlPads.h"
#include "platform/forms/Form.h"
#include "platform/runs/RunGame.h"
#include "platform/runs/RunSession.h"

#include <QApplication>
#include <QFont>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qtbackend {

namespace {

bool hasEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Qt aborts when it cannot reach a display; say so plainly instead.
bool displayReachable()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::strncmp(platform, "xcb", 3) != 0 &&
        std::strncmp(platform, "wayland", 7) != 0)
        return true;
    return hasEnv("DISPLAY") || hasEnv("WAYLAND_DISPLAY");
}

void noDisplay()
{
    std::fputs("zanvik: no display to open the window on (DISPLAY is not set or cannot be "
               "reached)\n",
               stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

// Whether Qt will show the window through X11, as far as can be told before
// the application starts: the platform asked for, or else the session's own.
bool startsOnX11()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return std::strncmp(platform, "xcb", 3) == 0;
    const char* session = std::getenv("XDG_SESSION_TYPE");
    if (session && std::strcmp(session, "wayland") == 0 && hasEnv("WAYLAND_DISPLAY"))
        return false;
    return hasEnv("DISPLAY");
}

// A tick repaints a few small rectangles. Handed over through X11's shared
// memory, every such frame then waits for the X server to say it has read the
// pixels: a wake-up and two context switches a frame, which cost more than
// sending the few kilobytes through the socket. Qt reads the switch when it
// connects to the display, so it is set before the application starts, and
// only where it shows through X11; a player who set it already keeps theirs.
void preferSocketTransfer()
{
    if (startsOnX11() && !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

void startupMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        noDisplay();
    // While the application starts, Qt's own complaints about the display
    // come before its fatal error; keep only the one clear line.
    (void)message;
}

QtMessageHandler passedOn = nullptr;

void withoutSizeHintNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")) && passedOn)
        passedOn(type, context, message);
}

} // namespace

QtRuntime::QtRuntime(int& argc, char** argv)
{
    if (!displayReachable())
        noDisplay();
    preferSocketTransfer();
    // Fractional desktop scales round to whole ones, so every picture pixel
    // stays a whole block of screen pixels.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QtMessageHandler previous = qInstallMessageHandler(startupMessages);
    app_ = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    QFont font(fontFamily());
    font.setPixelSize(12);
    QApplication::setFont(font);
}

QtRuntime::~QtRuntime() = default;

void QtRuntime::quietSizeHintNotes()
{
    if (!passedOn)
        passedOn = qInstallMessageHandler(withoutSizeHintNotes);
}

const char* QtRuntime::fontFamily()
{
    return "IPAPGothic";
}

std::unique_ptr<QtFormWindow> QtRuntime::attach(platform::Form& form)
{
    auto window = std::make_unique<QtFormWindow>(form);
    messageBox_ = std::make_unique<QtMessageBox>(window.get());
    form.setMessageBox(messageBox_.get());
    return window;
}

int QtRuntime::run(platform::RunGame& game, const std::string& pageUrl,
                   std::optional<std::string_view> watch, WindowSize size)
{
    platform::Form& form = game.form();
    std::unique_ptr<QtFormWindow> window = attach(form);
    window->record(game);
    platform::RunSession& runs = *window->runs();
    runs.setPageUrl(pageUrl);
    form.load();
    window->setZoom(size.scale);
    window->setFullScreen(size.fullScreen);
    runs.onPlayed = [](const platform::RunReason& mismatch) {
        if (!mismatch.empty())
            std::fprintf(stderr, "zanvik: %s\n", mismatch.text().c_str());
    };
    std::unique_ptr<RaceNote> note;
    if (raced_) {
        if (const platform::RunReason refused = runs.race(*raced_); !refused.empty()) {
            std::fprintf(stderr, "zanvik: %s\n", refused.text().c_str());
            form.setMessageBox(nullptr);
            return 2;
        }
        note = std::make_unique<RaceNote>(*window);
        runs.onRaced = [&note](const platform::RaceResult& result) {
            const std::string line = platform::raceResultLine(result);
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
            note->tell(QString::fromStdString(line));
        };
    }
    if (watch) {
        if (const platform::RunReason refused = runs.play(*watch); !refused.empty()) {
            std::fprintf(stderr, "zanvik: %s\n", refused.text().c_str());
            form.setMessageBox(nullptr);
            return 2;
        }
    }
    const SdlPads pads(*window);
    window->show();
    const int code = QApplication::exec();
    runs.onRaced = nullptr;
    form.setMessageBox(nullptr);
    return code;
}

} // namespace qtbackend
