#pragma once

#include "program/options.h"

#include "scenario/script.h"

#include <string>
#include <vector>

// Plays the game without a window on fixed 1/60 s frames, drawn offscreen only when a screenshot
// wants the pixels (with no GL context, not drawn at all), with recording audio and a recording host, through
// the scenario's commands. Returns the exit code: 0, or 1 when an expect failed or a screenshot or dump could
// not be made.
int runHeadless(const ProgramOptions& options, const std::vector<scenario::Command>& commands,
                const std::string& scriptName);
