#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace stage {

namespace {

LogSink& sink() {
    // NOTE: made before any engine (an engine's log captures here), so it goes after them all.
    static LogSink s;
    return s;
}

bool& toStderr() {
    static bool enabled = true;
    return enabled;
}

} // namespace

void log(const char* tag, const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string_view text;
    std::string longText;
    if (length < 0) {
        text = "(bad log format)";
    } else if (static_cast<std::size_t>(length) < sizeof buffer) {
        text = std::string_view(buffer, static_cast<std::size_t>(length));
    } else {
        longText.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(longText.data(), longText.size(), format, copy);
        longText.pop_back();
        text = longText;
    }
    va_end(copy);

    std::string_view tagText = tag ? tag : "";
    if (toStderr())
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(tagText.size()), tagText.data(),
                     static_cast<int>(text.size()), text.data());
    // A sink that logs would call itself forever; its own lines only go to stderr.
    static bool inSink = false;
    if (sink() && !inSink) {
        inSink = true;
        sink()(tagText, text);
        inSink = false;
    }
}

void setLogSink(LogSink newSink) {
    sink() = std::move(newSink);
}

void setLogToStderr(bool enabled) {
    toStderr() = enabled;
}

} // namespace stage
