/*
 * Compares the classes visited with a wanted list and puts a run's figures into text. describe()
 * lists what unreached() returns, the same comparison passed() relies on, so the printed text and
 * the verdict agree.
 */
#include "program/monkey/monkey_report.h"

#include <cstdio>

namespace monkey {

// Names are matched exactly; a name listed twice in `every` is reported twice, and an empty list
// leaves nothing missing.
std::vector<std::string> Report::unreached(const std::vector<std::string>& every) const {
    std::vector<std::string> missing;
    for (const std::string& name : every)
        if (!visits.contains(name))
            missing.push_back(name);
    return missing;
}

std::string Report::describe(const std::vector<std::string>& every) const {
    // At 60 frames a second, 216000 frames are 3600 seconds, printed as 1.0 h.
    const double gameSeconds = static_cast<double>(frames) / 60.0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "monkey: seed %u: %lld events, %lld frames (%.1f h of game time), %d restart(s) after "
                  "the game ended, %lld back key(s) to get unstuck\n",
                  seed, events, frames, gameSeconds / 3600.0, restarts, unstuckBackKeys);
    // The fixed buffer holds only numbers; class names can be of any length, so they are appended
    // to the string.
    std::string text = line;
    text += "monkey: screen classes reached (" + std::to_string(visits.size()) + "), with visits:\n";
    for (const auto& [name, count] : visits)
        text += "  " + name + " " + std::to_string(count) + "\n";
    text += "monkey: longest stay: " + std::to_string(longestStay) + " events on " +
            (longestStayOn.empty() ? "no screen" : longestStayOn) + "\n";
    if (stuck())
        text += "monkey: stuck: the game stopped answering on " + longestStayOn + "\n";
    const std::vector<std::string> missing = unreached(every);
    if (missing.empty()) {
        text += "monkey: every screen class was reached\n";
    } else {
        text += "monkey: not reached:";
        for (const std::string& name : missing)
            text += " " + name;
        text += "\n";
    }
    return text;
}

} // namespace monkey
