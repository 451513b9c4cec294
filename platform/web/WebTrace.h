#pragma once

#include "platform/FormObserver.h"

#include <functional>
#include <string>

class Form1;

namespace webbackend {

// Tells what the game did, in the very lines zanvik-replay prints: each tick
// that ran with the race's numbers and the score bar's text, each random
// draw, and the message box as it opens and once it is dismissed.
class WebTrace : private platform::FormObserver {
public:
    WebTrace(Form1& form, std::function<void(const std::string&)> write);
    ~WebTrace() override;
    WebTrace(const WebTrace&) = delete;
    WebTrace& operator=(const WebTrace&) = delete;

    void boxOpened(const std::string& prompt, const std::string& title);
    void boxClosed();

private:
    void controlChanged(platform::Control& control) override;
    void timerRan(platform::Control& timer) override;
    std::string state() const;

    Form1& form_;
    std::function<void(const std::string&)> write_;
    int ticks_ = 0;
    int lastInterval_ = 0;
};

} // namespace webbackend
