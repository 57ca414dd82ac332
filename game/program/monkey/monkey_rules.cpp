#include "program/monkey/monkey_rules.h"

#include "engine/base/design_size.h"

#include <algorithm>

namespace monkey {

namespace {

// Out of 100 events, when nothing forces a choice.
constexpr int kTouchShare = 84;
constexpr int kBackShare = 5;
constexpr int kBackgroundShare = 3;
// The rest: host reports.

// Touches that go anywhere on screen rather than to a target.
constexpr double kStrayTouch = 0.15;
// Events that are followed by a long wait, so games run to their end and timers fire.
constexpr double kLongWait = 0.04;

// What surely takes touches three times as often as a plain picture, which may or may not; more
// would starve the pictures that lead somewhere (the salon hub's pages).
double weightOf(TargetKind kind) {
    return kind == TargetKind::Sprite ? 1.0 : 3.0;
}

} // namespace

stage::Rect onScreenPart(const stage::Rect& box) {
    const float minX = std::max(box.minX(), 0.0f);
    const float minY = std::max(box.minY(), 0.0f);
    const float maxX = std::min(box.maxX(), stage::kDesignSize.width);
    const float maxY = std::min(box.maxY(), stage::kDesignSize.height);
    if (maxX < minX || maxY < minY)
        return {minX, minY, 0.0f, 0.0f};
    return {minX, minY, maxX - minX, maxY - minY};
}

Chooser::Chooser(std::uint32_t seed) : m_random(seed) {
    // Each seed plays at its own pace: some hurry from event to event, some dawdle.
    m_maxGap = between(4, 28);
    m_stuckAfter = between(120, 360);
}

int Chooser::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

bool Chooser::chance(double p) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < p;
}

int Chooser::framesAfter() {
    if (chance(kLongWait))
        return between(60, 480);
    return between(1, m_maxGap);
}

Step Chooser::next(const Situation& now) {
    Step step;
    m_heldEvents = (now.inBackground || now.paused) ? m_heldEvents + 1 : 0;
    if (now.inBackground) {
        // No finger reaches a game in the background; the host may still report.
        if (m_heldEvents > kMaxHeldEvents || chance(0.5))
            step.action = Foreground{};
        else
            step.action = hostReport();
    } else if (now.paused && m_heldEvents > kMaxHeldEvents && chance(0.5)) {
        // The host's Resume; a pause the player made is left to the player's own taps.
        step.action = HostReport{HostReportKind::Resume};
    } else if (now.eventsOnScreen >= m_stuckAfter && chance(0.5)) {
        step.action = BackKey{};
        step.unstuck = true;
    } else {
        const int roll = between(0, 99);
        if (roll < kTouchShare)
            step.action = touch(now.targets);
        else if (roll < kTouchShare + kBackShare)
            step.action = BackKey{};
        else if (roll < kTouchShare + kBackShare + kBackgroundShare)
            step.action = Background{};
        else
            step.action = hostReport();
    }
    step.framesAfter = framesAfter();
    return step;
}

Action Chooser::touch(const std::vector<Target>& targets) {
    const Target* target = chance(kStrayTouch) ? nullptr : pickTarget(targets);
    const stage::Vec2 at = target ? pointIn(*target) : pointOnScreen();
    const int roll = between(0, 99);
    if (roll < 58)
        return Tap{at};
    if (roll < 72)
        return LongPress{at, between(20, 120)};
    // Drags mostly end on another target: a tool onto the beard, a dot to a dot.
    const Target* end = chance(0.7) ? pickTarget(targets) : nullptr;
    return Drag{at, end ? pointIn(*end) : pointOnScreen(), between(6, 45), chance(0.03)};
}

HostReport Chooser::hostReport() {
    HostReport report;
    // The alert's answer comes twice as often as each other report.
    const int roll = between(0, 6);
    report.kind = roll >= 5 ? HostReportKind::AlertDidDismiss : static_cast<HostReportKind>(roll);
    if (report.kind == HostReportKind::ScaleMyView)
        report.loaded = chance(0.5);
    if (report.kind == HostReportKind::AlertDidDismiss) {
        report.lastAlert = chance(0.8);
        static constexpr int kButtons[] = {-1, -2, -3, 0, 1};
        report.button = kButtons[between(0, 4)];
    }
    return report;
}

stage::Vec2 Chooser::pointOnScreen() {
    return {std::uniform_real_distribution<float>(0.0f, stage::kDesignSize.width)(m_random),
            std::uniform_real_distribution<float>(0.0f, stage::kDesignSize.height)(m_random)};
}

const Target* Chooser::pickTarget(const std::vector<Target>& targets) {
    m_weights.clear();
    double total = 0.0;
    for (const Target& target : targets) {
        const stage::Rect part = onScreenPart(target.box);
        const double weight =
            (part.size.width > 0.0f && part.size.height > 0.0f) ? weightOf(target.kind) : 0.0;
        total += weight;
        m_weights.push_back(total);
    }
    if (total <= 0.0)
        return nullptr;
    const double roll = std::uniform_real_distribution<double>(0.0, total)(m_random);
    // The first running total past the roll belongs to a target of non-zero weight.
    const auto found = std::upper_bound(m_weights.begin(), m_weights.end(), roll);
    return found == m_weights.end() ? nullptr : &targets[found - m_weights.begin()];
}

stage::Vec2 Chooser::pointIn(const Target& target) {
    const stage::Rect part = onScreenPart(target.box);
    return {std::uniform_real_distribution<float>(part.minX(), part.maxX())(m_random),
            std::uniform_real_distribution<float>(part.minY(), part.maxY())(m_random)};
}

} // namespace monkey
