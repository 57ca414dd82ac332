#pragma once

#include "engine/base/math.h"

#include <cstdint>
#include <random>
#include <variant>
#include <vector>

// The random player's choices, free of nodes: what it does next, where it touches and how long it
// waits, from a seed and from what it can see of the running screen.
namespace monkey {

// What a touchable-looking thing on screen is; the kinds that surely take touches are picked more often.
enum class TargetKind { MenuItem, Button, Listener, Canvas, Sprite };

struct Target {
    // In design units, on screen.
    stage::Rect box;
    TargetKind kind = TargetKind::Sprite;
};

struct Tap {
    stage::Vec2 at;
};
struct LongPress {
    stage::Vec2 at;
    int holdFrames = 0;
};
// Down at `from`, one move a frame ending at `to`, then up there (or a cancel, as the system sends one).
struct Drag {
    stage::Vec2 from;
    stage::Vec2 to;
    int moves = 0;
    bool cancelled = false;
};
struct BackKey {};
struct Background {};
struct Foreground {};

enum class HostReportKind { VideoDone, VideoFail, Pause, Resume, ScaleMyView, AlertDidDismiss };

struct HostReport {
    HostReportKind kind = HostReportKind::VideoDone;
    // ScaleMyView's argument.
    bool loaded = false;
    // alertDidDismiss: the id of the alert shown last, or one the host never gave.
    bool lastAlert = true;
    // alertDidDismiss: the host's button code (-1 positive, -2 negative, others).
    int button = 0;
};

using Action = std::variant<Tap, LongPress, Drag, BackKey, Background, Foreground, HostReport>;

struct Step {
    Action action;
    // Frames played after the action before the next one.
    int framesAfter = 1;
    // The back key was pressed because the same screens were on show too long.
    bool unstuck = false;
};

// What the player sees before its next event.
struct Situation {
    std::vector<Target> targets;
    // The app is in the background (the player sent it there and has not brought it back).
    bool inBackground = false;
    // The game loop is held (the host's Pause, or the background).
    bool paused = false;
    // Events since the screens on show last changed.
    int eventsOnScreen = 0;
};

// Events after which a backgrounded app is surely brought back, and after which a held loop starts
// to get the host's Resume.
inline constexpr int kMaxHeldEvents = 4;

class Chooser {
public:
    explicit Chooser(std::uint32_t seed);

    Step next(const Situation& now);

    // The most frames between two events in an ordinary pause (varies with the seed).
    int maxGap() const { return m_maxGap; }
    // Events on the same screens after which the player starts pressing the back key.
    int stuckAfter() const { return m_stuckAfter; }

private:
    Action touch(const std::vector<Target>& targets);
    HostReport hostReport();
    stage::Vec2 pointOnScreen();
    // Null when no target lies on screen.
    const Target* pickTarget(const std::vector<Target>& targets);
    stage::Vec2 pointIn(const Target& target);
    int between(int low, int high);
    bool chance(double p);
    int framesAfter();

    std::mt19937 m_random;
    int m_maxGap = 0;
    int m_stuckAfter = 0;
    int m_heldEvents = 0;
    // Reused for the weights of each pick.
    std::vector<double> m_weights;
};

// A target's box clipped to the design area; empty size when nothing of it is on screen.
stage::Rect onScreenPart(const stage::Rect& box);

} // namespace monkey
