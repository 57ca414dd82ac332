#pragma once

#include "engine/base/math.h"
#include "engine/platform/wall_clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the quillmere program was asked to do on its command line.
struct ProgramOptions {
    bool headless = false;
    bool help = false;
    std::string script;
    std::string settings;
    // Empty: the assets folder beside the program.
    std::string assets;
    std::optional<std::uint32_t> seed;
    std::string events;
    // Events for the random player (--monkey); unset: no random player.
    std::optional<long long> monkeyEvents;
    // Window pixels; unset: 768 x 1024 (a window is shrunk to fit the screen).
    std::optional<stage::Size> size;
    // The moment a headless run's clock shows (photo names); unset: the built-in 2027-01-01 12:00:00.
    std::optional<stage::CalendarTime> clock;
};

// The seed of a --monkey run given no --seed.
inline constexpr std::uint32_t kDefaultMonkeySeed = 1;

struct ParsedOptions {
    ProgramOptions options;
    // Empty when the command line is fine.
    std::string error;
};

// Reads the arguments after the program name. Stops at the first problem.
ParsedOptions parseProgramOptions(const std::vector<std::string>& arguments);

// The --help text.
std::string programUsage();
