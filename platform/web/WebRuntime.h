#pragma once

#include "WebFormWindow.h"
#include "WebMessageBox.h"
#include "WebTrace.h"

#include <memory>

class Form1;

namespace webbackend {

// Runs the game in the page: the window, the message box and, on the page's
// asking, the trace. The page's script delivers every event through the
// functions this runtime exports, and each is drawn once it has run.
class WebRuntime {
public:
    // The one runtime of the page, made for the game's window.
    static WebRuntime& attach(Form1& form, const platform::TextFace& face);
    static WebRuntime* current();

    // Raises the window's Load event and shows the window; with a seed every
    // reseed uses it, and with the trace on every line goes to the page.
    void start(bool seeded, double seed, bool traced);

    Form1& form() { return form_; }
    WebFormWindow& window() { return window_; }

private:
    WebRuntime(Form1& form, const platform::TextFace& face);

    Form1& form_;
    WebFormWindow window_;
    WebMessageBox box_;
    std::unique_ptr<WebTrace> trace_;
};

} // namespace webbackend
