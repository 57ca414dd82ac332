#pragma once

#include "engine/base/math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

// The grooming scene's rules without nodes: the tools in their order, where each tool works, when a
// step is complete and what falls from the tools.

inline constexpr int kToolCount = 9;
// Tools by their place in the sequence.
enum GroomingTool {
    kSpray = 0,
    kScissors,
    kTrimmer,
    kSecondTrimmer,
    kRazor,
    kTweezers,
    kBandaid,
    kCreamTube,
    kAfterShave,
};

// What a tool looks like and sounds like. Null where it has none.
struct ToolLook {
    const char* panelPicture;
    const char* heldPicture;
    // Loops while the tool is held.
    const char* loopSound;
    // Played when the tool completes its canvas step.
    const char* completionSound;
};

// Tool 0..8; any other index gives the spray rather than reading past the table.
const ToolLook& toolLook(int tool);
// "Img_Hint_%d.png" with the tool's number 1..9.
std::string hintPicture(int tool);
// The five tools that erase the baked canvas (spray to razor).
bool erasesCanvas(int tool);

// The invisible points along the jaw line that a canvas step and the after-shave must all touch.
inline constexpr int kProbeCount = 17;
extern const std::array<stage::Vec2, kProbeCount> kProbePoints;

// Where the tool works, from the box of the held tool in layer coordinates.
stage::Rect hotRect(int tool, const stage::Rect& hand);

// The hot rectangle along one move of the finger, as the move's stamps are drawn along it: `hot` is
// the rectangle with the finger at `to`. It is carried back towards `from` and handed to `test` at
// places at most its own smaller side apart, in the order the finger passed them, from the first one
// past `from` to `to` itself (the stroke before tested `from`), so a fast move is tested all the way
// as a slow one is. `test` returns false to stop there (the step is complete).
template <class Test>
void testAlongTheMove(const stage::Rect& hot, stage::Vec2 from, stage::Vec2 to, Test test) {
    const stage::Vec2 way = to - from;
    const float side = std::min(hot.size.width, hot.size.height);
    const float length = std::hypot(way.x, way.y);
    // A move longer than the design area's diagonal is no finger's; it is tested at its end only.
    constexpr float kLongestMove = 1300.0f;
    const int places =
        side > 0.0f && length <= kLongestMove ? std::max(1, static_cast<int>(std::ceil(length / side))) : 1;
    for (int k = 1; k <= places; ++k) {
        const float behind = static_cast<float>(places - k) / static_cast<float>(places);
        if (!test(stage::Rect(hot.origin - way * behind, hot.size)))
            return;
    }
}

// The probes of one step: each touched once hides until the step is complete.
class ProbeLine {
public:
    // `boxes`: the probes' boxes, in list order.
    explicit ProbeLine(const std::array<stage::Rect, kProbeCount>& boxes) : m_boxes(boxes) {}

    // Hides every shown probe the rectangle touches, in list order. True exactly when this call hits
    // the last one: the step is complete and every probe is shown again for the next step.
    bool sweep(const stage::Rect& hot);
    // A new step: every probe shown, none counted.
    void reset();

    bool isShown(int probe) const { return m_shown[static_cast<std::size_t>(probe)]; }
    int hitCount() const { return m_hits; }

private:
    std::array<stage::Rect, kProbeCount> m_boxes;
    std::array<bool, kProbeCount> m_shown{true, true, true, true, true, true, true, true, true,
                                          true, true, true, true, true, true, true, true};
    int m_hits = 0;
};

// The four hairs or marks a tool works on, one at a time: a piece the hot rectangle touches while it is
// still open is done; the step is complete with the fourth.
class FourPieces {
public:
    // Done pieces stay done; returns the pieces this call finished, as bits 0..3.
    unsigned touch(const std::array<stage::Rect, 4>& boxes, const stage::Rect& hot);
    bool isDone(int piece) const { return (m_done >> piece) & 1u; }
    bool isComplete() const { return m_done == 0xfu; }

private:
    unsigned m_done = 0;
};

// A piece that a tool sheds while it works, in the hand's own coordinates (w, h: the hand's size).
struct FallingPiece {
    const char* picture;
    stage::Vec2 start;
    stage::Vec2 jumpBy;
    float seconds;
    float height;
};

// Scissors and trimmer shed only over the beard.
inline constexpr stage::Rect kSheddingArea{225.0f, 351.0f, 374.0f, 188.0f};
// At most one piece per this many seconds.
inline constexpr float kSheddingInterval = 0.1f;

// What tool `tool` sheds with the finger at `touch` (layer coordinates) and the random number `r`;
// nothing for tools that shed nothing or outside their area.
std::optional<FallingPiece> fallingPiece(int tool, stage::Vec2 touch, stage::Size hand, long r);
