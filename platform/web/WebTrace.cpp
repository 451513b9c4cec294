#include "WebTrace.h"

#include "race/RaceFields.h"
#include "window/Form1.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace webbackend {

namespace {

// The shortest decimal text that reads back as the very same double.
std::string number(double value)
{
    char digits[32];
    // Whole numbers in full, as the race's positions are; the rest with as
    // few digits as read back exactly.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(digits, sizeof digits, "%.0f", value);
        return digits;
    }
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*g", precision, value);
        if (std::strtod(digits, nullptr) == value)
            break;
    }
    return digits;
}

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

WebTrace::WebTrace(Form1& form, std::function<void(const std::string&)> write)
    : form_(form), write_(std::move(write))
{
    form_.addObserver(this);
    form_.random().onDraw = [this](double draw) { write_("{\"random\":" + number(draw) + "}"); };
}

WebTrace::~WebTrace()
{
    form_.random().onDraw = nullptr;
    form_.removeObserver(this);
}

void WebTrace::boxOpened(const std::string& prompt, const std::string& title)
{
    write_("{\"msgbox\":{\"title\":" + quoted(title) + ",\"prompt\":" + quoted(prompt) +
           ",\"buttons\":\"OK\"}}");
}

void WebTrace::boxClosed()
{
    write_("{\"dismissed\":true}");
}

void WebTrace::controlChanged(platform::Control& control)
{
    if (&control != &form_.Timer1)
        return;
    // START is the Interval going from 0 to a period: the game's ticks count from there.
    const int interval = form_.Timer1.Interval();
    if (lastInterval_ == 0 && interval != 0)
        ticks_ = 0;
    lastInterval_ = interval;
}

void WebTrace::timerRan(platform::Control&)
{
    const auto& printed = form_.Picture1.printed();
    const std::string bar = printed.empty() ? std::string() : printed.back().text;
    write_("{\"tick\":" + std::to_string(++ticks_) + ",\"state\":" + state() +
           ",\"bar\":" + quoted(bar) + "}");
}

std::string WebTrace::state() const
{
    const RaceState& race = form_;
    std::string out = "{";
    for (const RaceField& field : RaceFields)
        out += quoted(field.name) + ":" + number(race.*field.member) + ",";
    return out + "\"interval\":" + std::to_string(form_.Timer1.Interval()) + "}";
}

} // namespace webbackend
