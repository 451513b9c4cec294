#include "TraceWriter.h"

TraceWriter::TraceWriter(std::FILE* out)
    : sink_([out](const std::string& line) {
          const std::string text = line + '\n';
          std::fwrite(text.data(), 1, text.size(), out);
          // A line is out as soon as it happened, so a replay that hangs in
          // a box still shows how it got there.
          std::fflush(out);
      })
{}

void TraceWriter::write(const JsonObject& line)
{
    if (!closed_)
        sink_(line.text());
}
