#pragma once

#include <string>

// A content file name made from a format with one number, as "Sparkle %d.mp3" with 2 gives
// "Sparkle 2.mp3".
std::string numberedName(const char* format, int number);
