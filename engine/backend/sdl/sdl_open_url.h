#pragma once

#include <string>

namespace stage {

// Opens the link in the system's browser. False (and a log line) when that cannot be done.
bool openUrlInBrowser(const std::string& url);

} // namespace stage
