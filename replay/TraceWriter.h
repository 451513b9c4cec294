#pragma once

#include "replay/JsonObject.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Where the replay tells what the game did: one JSON object a line. Once the
// script is over it is closed, and whatever the game still does while the
// window winds down is not told.
class TraceWriter {
public:
    using LineSink = std::function<void(const std::string& line)>;

    // Each line to a file, as soon as it happened.
    explicit TraceWriter(std::FILE* out);
    // Each line's text, without its newline, to whoever keeps the trace.
    explicit TraceWriter(LineSink sink) : sink_(std::move(sink)) {}

    void write(const JsonObject& line);
    // While held, lines wait in order until release(): a timed run keeps the
    // writing out of the ticks it times.
    void hold() { held_ = true; }
    void release();
    void close();

private:
    LineSink sink_;
    bool closed_ = false;
    bool held_ = false;
    std::vector<std::string> waiting_;
};
