#include "TraceWriter.h"

void TraceWriter::write(const JsonObject& line)
{
    if (closed_)
        return;
    const std::string text = line.text() + '\n';
    std::fwrite(text.data(), 1, text.size(), out_);
    // A line is out as soon as it happened, so a replay that hangs in a box
    // still shows how it got there.
    std::fflush(out_);
}
