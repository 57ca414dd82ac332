/*
 * Holds the grooming steps' tables and hit tests, free of scene nodes. hotRect turns the held
 * tool's box into the small area that works; ProbeLine and FourPieces test such an area against
 * their boxes and remember what was hit, so a hit counts once. ProbeLine starts over by itself
 * when its last probe is hit.
 */
#include "salon/grooming_rules.h"

#include "app/content_name.h"

namespace {

// Indexed by tool number, so the rows must keep the order of the tool constants. Each row has the
// panel picture, the held picture and two sounds, the second of them looped; nullptr means none.
constexpr std::array<ToolLook, kToolCount> kTools{{
    {"Img_Panle_spray.png", "Img_Spray_1.png", "hair restoration.mp3", nullptr},
    {"IMG_SICIER_close.png", "IMG_SCICIER_OPEN.png", nullptr, "scissor cut.mp3"},
    {"Img_trimmer-2.png", "Img_trimmer-2.png", "hair trimmer 2.mp3", nullptr},
    {"Img_Panel_trimmer.png", "Img_used_trimmer.png", "hair trimmer.mp3", nullptr},
    {"Img_Penale_razor.png", "Img_razor.png", nullptr, "razer.mp3"},
    {"Img_Penal_twezzer.png", "Twezzer_fram_1.png", nullptr, nullptr},
    {"Img_banda-id.png", "Img_used_band-aid.png", nullptr, nullptr},
    {"Img_penal_tube.png", "Img_used_tube.png", nullptr, nullptr},
    {"Img_panel_after-shave.png", "Img_panel_after-shave.png", nullptr, nullptr},
}};

bool isTool(int tool) {
    return tool >= 0 && tool < kToolCount;
}

} // namespace

const std::array<stage::Vec2, kProbeCount> kProbePoints{{
    {291, 526},
    {284, 489},
    {287, 468},
    {304, 428},
    {351, 406},
    {372, 399},
    {412, 391},
    {460, 392},
    {481, 406},
    {503, 433},
    {533, 465},
    {544, 494},
    {547, 527},
    {544, 569},
    {470, 490},
    {418, 489},
    {372, 485},
}};

// An unknown number falls back to tool 0, so the returned reference is valid for any input.
const ToolLook& toolLook(int tool) {
    return kTools[static_cast<std::size_t>(isTool(tool) ? tool : 0)];
}

std::string hintPicture(int tool) {
    return numberedName("Img_Hint_%d.png", (isTool(tool) ? tool : 0) + 1);
}

// Relies on the canvas tools having consecutive numbers from kSpray to kRazor.
bool erasesCanvas(int tool) {
    return tool >= kSpray && tool <= kRazor;
}

// Places the area relative to the tool's box `b`. For the spray, a box from x 100 to 200 with its
// top at 500 gives a 20 x 20 area starting at (150, 495), mostly above the picture.
stage::Rect hotRect(int tool, const stage::Rect& b) {
    switch (tool) {
    case kSpray:
        return {b.midX(), b.maxY() - 5.0f, 20.0f, 20.0f};
    case kScissors:
        return {b.minX() + 10.0f, b.midY() + 25.0f, 30.0f, 30.0f};
    case kTrimmer:
        return {b.minX() - 20.0f, b.maxY() - 20.0f, 30.0f, 30.0f};
    case kSecondTrimmer:
        return {b.minX() + 15.0f, b.maxY() - 5.0f, 20.0f, 20.0f};
    case kRazor:
        return {b.minX() + 25.0f, b.maxY() - 10.0f, 20.0f, 20.0f};
    case kTweezers:
        return {b.minX() + 10.0f, b.maxY() - 20.0f, 20.0f, 20.0f};
    case kBandaid:
        return b;
    case kCreamTube:
        return {b.maxX() - 10.0f, b.maxY() - 10.0f, 20.0f, 20.0f};
    case kAfterShave:
        return {b.midX() + 10.0f, b.maxY() - 5.0f, 50.0f, 50.0f};
    default:
        return {};
    }
}

// One call can hit several probes; those already hit are skipped.
bool ProbeLine::sweep(const stage::Rect& hot) {
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if (!m_shown[i] || !m_boxes[i].intersects(hot))
            continue;
        m_shown[i] = false;
        if (++m_hits == kProbeCount) {
            // Resetting before the return makes completion show up in one call only, with the
            // count back at 0. The loop must stop here, as the probes are all shown again and
            // could be hit anew.
            reset();
            return true;
        }
    }
    return false;
}

void ProbeLine::reset() {
    m_shown.fill(true);
    m_hits = 0;
}

// Returns just the newly hit pieces as bits: hitting 0 and 2 gives 5, and the same touch again
// gives 0.
unsigned FourPieces::touch(const std::array<stage::Rect, 4>& boxes, const stage::Rect& hot) {
    unsigned finished = 0;
    for (unsigned i = 0; i < 4; ++i)
        if (!isDone(static_cast<int>(i)) && boxes[i].intersects(hot))
            finished |= 1u << i;
    m_done |= finished;
    return finished;
}

std::optional<FallingPiece> fallingPiece(int tool, stage::Vec2 touch, stage::Size hand, long r) {
    // Compared with 0 rather than 1 because an odd negative `r` leaves -1.
    const bool odd = (r % 2) != 0;
    switch (tool) {
    // Scissors and trimmer shed only while the touch is inside kSheddingArea; the after-shave
    // glitters anywhere.
    case kScissors:
        if (!kSheddingArea.contains(touch))
            return std::nullopt;
        return FallingPiece{odd ? "Img_cut-hair.png" : "Img_cut-hair-2.png",
                            {15.0f, hand.height - 20.0f},
                            {50.0f, -300.0f},
                            2.0f,
                            30.0f};
    case kTrimmer:
        if (!kSheddingArea.contains(touch))
            return std::nullopt;
        return FallingPiece{
            "trimer_Paritcl.png", {15.0f, hand.height - 20.0f}, {50.0f, -150.0f}, 1.0f, 30.0f};
    case kAfterShave:
        return FallingPiece{odd ? "gliter-2.png" : "gliter.png",
                            {15.0f + hand.width / 2.0f, hand.height - 5.0f},
                            {50.0f, -60.0f},
                            0.8f,
                            20.0f};
    default:
        return std::nullopt;
    }
}
