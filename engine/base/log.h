#pragma once

#include <functional>
#include <string_view>

namespace stage {

// Receives every debug line; the event log uses it to record `log` events.
using LogSink = std::function<void(std::string_view tag, std::string_view text)>;

// Debug log line, printf-style: written to stderr as "[tag] text" and handed to the sink, if one is set.
void log(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Replaces the sink (an empty function removes it).
void setLogSink(LogSink sink);
// Tests and headless runs may silence stderr; the sink still gets every line.
void setLogToStderr(bool enabled);

} // namespace stage
