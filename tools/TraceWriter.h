#pragma once

#include "JsonObject.h"

#include <cstdio>
#include <functional>
#include <string>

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
    void close() { closed_ = true; }

private:
    LineSink sink_;
    bool closed_ = false;
};
