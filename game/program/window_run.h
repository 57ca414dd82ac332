#pragma once

#include "program/options.h"

// Plays the game in a desktop window until the window is closed or the game ends itself. Returns the
// exit code: 0, or 1 when no window can be opened here.
int runInWindow(const ProgramOptions& options);
