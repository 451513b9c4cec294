#pragma once

#include "JsonObject.h"

#include <cstdio>

// Where the replay tells what the game did: one JSON object a line. Once the
// script is over it is closed, and whatever the game still does while the
// window winds down is not told.
class TraceWriter {
public:
    explicit TraceWriter(std::FILE* out) : out_(out) {}

    void write(const JsonObject& line);
    void close() { closed_ = true; }

private:
    std::FILE* out_;
    bool closed_ = false;
};
