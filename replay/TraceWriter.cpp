#include "replay/TraceWriter.h"

TraceWriter::TraceWriter(std::FILE* out)
    : sink_([out](const std::string& line) {
          std::fwrite(line.data(), 1, line.size(), out);
          std::fputc('\n', out);
          // A line is out as soon as it happened, so a replay that hangs in
          // a box still shows how it got there.
          std::fflush(out);
      })
{}

void TraceWriter::write(const JsonObject& line)
{
    if (closed_)
        return;
    if (held_)
        waiting_.push_back(line.text());
    else
        sink_(line.text());
}

void TraceWriter::release()
{
    held_ = false;
    for (const std::string& line : waiting_)
        sink_(line);
    waiting_.clear();
}

void TraceWriter::close()
{
    release();
    closed_ = true;
}
