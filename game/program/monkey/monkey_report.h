#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace monkey {

// What a random-player run survived and where it went.
struct Report {
    std::uint32_t seed = 0;
    long long events = 0;
    long long frames = 0;
    // Back keys pressed because the same screens were on show too long.
    long long unstuckBackKeys = 0;
    // Times the game ended itself (the exit prompt answered yes) and was started again.
    int restarts = 0;
    // Screen class -> times one of its layers came on show.
    std::map<std::string, long long> visits;
    // The most events played in a row with the same screens on show, and the classes shown then.
    long long longestStay = 0;
    std::string longestStayOn;

    // The game stopped answering: the same screens stayed through this many events, back keys and
    // all. No screen keeps a player that long.
    static constexpr long long kStuckEvents = 1000;
    bool stuck() const { return longestStay >= kStuckEvents; }

    // The classes of `every` that never came on show, in the order given.
    std::vector<std::string> unreached(const std::vector<std::string>& every) const;
    // Every class of `every` was reached and the game never got stuck.
    bool passed(const std::vector<std::string>& every) const { return unreached(every).empty() && !stuck(); }
    // A few lines: the figures, each class reached with its visits, the classes not reached.
    std::string describe(const std::vector<std::string>& every) const;
};

} // namespace monkey
