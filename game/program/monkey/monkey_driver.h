#pragma once

#include "program/monkey/monkey_report.h"
#include "program/monkey/monkey_rules.h"

#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace scenario {
class HostReports;
}
namespace stage {
class HeadlessLoop;
class Node;
class RecordingPrompter;
} // namespace stage

namespace monkey {

// Plays a launched game on a headless loop as a random player would: taps, long presses and drags
// aimed mostly at what looks touchable on the running screen, the back key, trips to the background
// and the host's reports in any order, with frames played between them. It counts every screen layer
// that comes on show, frame by frame.
class Driver {
public:
    // `restart` starts the game again after it ended itself, as the player would open it again.
    Driver(stage::HeadlessLoop& loop, scenario::HostReports& reports,
           const stage::RecordingPrompter& prompter, std::uint32_t seed, std::function<void()> restart);

    Report run(long long events);

    // What of the running scene looks touchable, in design units (empty when no scene runs).
    static void findTargets(const stage::Node* scene, std::vector<Target>& out);

private:
    void play(const Action& action);
    void hostReport(const HostReport& report);
    // Plays up to n frames, fewer when the game ends; true when all of them ran.
    bool frames(int n);
    void watchScreens();
    const std::string& classOf(const stage::Node* layer);
    // "Main_Screen + moregame + WebPoster".
    std::string screensOnShow();

    stage::HeadlessLoop& m_loop;
    scenario::HostReports& m_reports;
    const stage::RecordingPrompter& m_prompter;
    std::function<void()> m_restart;
    Chooser m_chooser;
    Report m_report;
    Situation m_situation;
    bool m_screensChanged = false;
    int m_unknownAlerts = 0;
    // The screen layers on show in the last frame, and in this one (reused every frame).
    std::vector<std::pair<const stage::Node*, std::type_index>> m_onShow;
    std::vector<std::pair<const stage::Node*, std::type_index>> m_seen;
    std::unordered_map<std::type_index, std::string> m_classNames;
};

} // namespace monkey
