// The grooming scene's working half: baking the canvas per step, erasing it along the finger, the probe
// test, and what each tool does while it is dragged.
#include "salon/Make_NEW_Beard.h"

#include "app/game_state.h"
#include "app/shared_effects.h"

#include "engine/action/actions.h"
#include "engine/core/touch.h"
#include "engine/platform/random.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace {

// Where the celebrations of the steps burst: the chin.
constexpr stage::Vec2 kCelebrationAt{414.0f, 437.0f};
// Every canvas tool erases with stamps this big.
constexpr float kToolBrushScale = 2.0f;
constexpr float kProbeLockSeconds = 1.5f;
constexpr float kStepLockSeconds = 2.0f;
// Outlasts the 2 seconds that leaveGrooming waits, so no tool can be picked before the scene
// leaves.
constexpr float kAfterShaveLockSeconds = 3.0f;
// States the pieces show by their opacity.
constexpr std::uint8_t kPlucked = 200;
constexpr std::uint8_t kPlaced = 200;
constexpr std::uint8_t kCovered = 150;
constexpr std::uint8_t kHealed = 0;
// Used with MoveBy, so this is a distance and not a place: a hair at y 459 ends at -341.
constexpr stage::Vec2 kOutOfScreen{0.0f, -800.0f};

std::array<stage::Rect, 4> boxesOf(const std::array<stage::Sprite*, 4>& sprites) {
    std::array<stage::Rect, 4> boxes;
    for (std::size_t i = 0; i < 4; ++i)
        boxes[i] = sprites[i]->getBoundingBox();
    return boxes;
}

} // namespace

// Sets up two looks at once: the canvas on top gets the picture from before the tool's work, the
// live sprites below get the result, and erasing the canvas uncovers it. Steps without a canvas
// change nothing here.
void Make_NEW_Beard::visit_Itmes(int step) {
    if (!erasesCanvas(step))
        return;
    switch (step) {
    case kSpray:
        // The full beard is visible below but left out of the bake, so the spray seems to make it
        // grow.
        Canvas.bake({Bg_Sprite, Char_Layer});
        break;
    case kScissors:
        // The bake comes before the switch, since a hidden node is left out of the picture.
        Canvas.bake({Bg_Sprite, Char_Layer, Full_Beard});
        Half_Beard->setVisible(true);
        Full_Beard->setVisible(false);
        break;
    case kTrimmer:
        Canvas.bake({Bg_Sprite, Char_Layer, Half_Beard});
        Half_Beard->setVisible(false);
        Trim_Beard->setVisible(true);
        // The hairs are not named in this bake, so they show only where the trimmer has erased.
        for (stage::Sprite* hair : Hair_Sprite)
            hair->setVisible(true);
        break;
    case kSecondTrimmer:
        Canvas.bake({Bg_Sprite, Char_Layer, Trim_Beard, Hair_Sprite[0], Hair_Sprite[1], Hair_Sprite[2],
                     Hair_Sprite[3]});
        Light_Beard->setVisible(true);
        Trim_Beard->setVisible(false);
        break;
    case kRazor:
        // The marks are baked under the face, so only the razor uncovers them.
        for (stage::Sprite* mark : Mark_Sprite)
            mark->setVisible(true);
        // The marks are made visible first because the bake skips hidden nodes; the list order
        // then draws the face over them.
        Canvas.bake({Bg_Sprite, Mark_Sprite[0], Mark_Sprite[1], Mark_Sprite[2], Mark_Sprite[3], Char_Layer,
                     Light_Beard, Hair_Sprite[0], Hair_Sprite[1], Hair_Sprite[2], Hair_Sprite[3]});
        Light_Beard->setVisible(false);
        break;
    default:
        break;
    }
}

// For a move from (400, 450) to (403, 454) the length is 5, so five stamps are erased, the first
// at (383, 534) after the offset of (-20, 80).
void Make_NEW_Beard::RenderTexchar(const stage::Touch* touch) {
    Canvas.eraseStroke(convertToNodeSpace(touch->previousLocation()), Touch_Point, Brush_Scale);
}

bool Make_NEW_Beard::RenderT_toolComplet(const stage::Rect& rect) {
    const bool complete = Probe_Points.sweep(rect);
    for (std::size_t i = 0; i < Probe_Sprites.size(); ++i)
        Probe_Sprites[i]->setVisible(Probe_Points.isShown(static_cast<int>(i)));
    if (!complete)
        return true;
    makeBusy(kProbeLockSeconds);
    return false;
}

// Reads where the hand is now, so the hand must be at the finger before a test; onTouchMoved moves
// it first.
stage::Rect Make_NEW_Beard::hotRectangle() const {
    return hotRect(Tool_Index, Hand_Sprite->getBoundingBox());
}

bool Make_NEW_Beard::probesAlongTheMove(const stage::Touch* touch) {
    bool open = true;
    // The walk has to stop at the completing place: the probes are already shown again by then,
    // and a further sweep would count hits towards a fresh step. A 40 x 60 rectangle moved by 100
    // is tested at 3 places.
    testAlongTheMove(hotRectangle(), convertToNodeSpace(touch->previousLocation()), Touch_Point,
                     [&](const stage::Rect& hot) { return open = RenderT_toolComplet(hot); });
    return open;
}

unsigned Make_NEW_Beard::piecesAlongTheMove(FourPieces& pieces, const std::array<stage::Sprite*, 4>& sprites,
                                            const stage::Touch* touch) {
    const std::array<stage::Rect, 4> boxes = boxesOf(sprites);
    unsigned finished = 0;
    testAlongTheMove(hotRectangle(), convertToNodeSpace(touch->previousLocation()), Touch_Point,
                     [&](const stage::Rect& hot) {
                         // Pieces finished at different places of one move add up: pieces 0 and 2
                         // set bits 1 and 4, which gives 5.
                         finished |= pieces.touch(boxes, hot);
                         return !pieces.isComplete();
                     });
    return finished;
}

void Make_NEW_Beard::onTouchMoved(stage::Touch* touch) {
    // When a step completes in mid-drag the finger may keep moving; the cleared flag makes those
    // moves do nothing.
    if (isBusy() || !Is_Touching)
        return;
    Hand_Sprite->setPosition(Touch_Point);
    switch (Tool_Index) {
    case kSpray:
    case kScissors:
    case kTrimmer:
    case kSecondTrimmer:
    case kRazor:
        canvasToolMoved(touch);
        break;
    case kTweezers:
        pluckHairs(touch);
        break;
    case kBandaid:
        coverMarks(touch);
        break;
    case kCreamTube:
        creamMarks(touch);
        break;
    case kAfterShave:
        afterShaveMoved(touch);
        break;
    default:
        break;
    }
}

void Make_NEW_Beard::canvasToolMoved(const stage::Touch* touch) {
    Brush_Scale = kToolBrushScale;
    // The trimmer sheds before it erases, the scissors after; both before the probe test.
    if (Tool_Index == kTrimmer)
        shedPiece();
    RenderTexchar(touch);
    if (Tool_Index == kScissors)
        shedPiece();
    // The probes decide when the step is complete, not the erased area, so parts of the old look
    // may still be on the canvas.
    if (!probesAlongTheMove(touch))
        canvasStepComplete();
}

void Make_NEW_Beard::shedPiece() {
    // Half_Beard's running wait is the throttle.
    if (Half_Beard->getNumberOfRunningActions() > 0)
        return;
    const auto piece = fallingPiece(Tool_Index, Touch_Point, Hand_Sprite->getContentSize(), stage::lrand48());
    if (!piece)
        return;
    // A child of the hand, because start and jump are in the hand's coordinates; a falling piece
    // therefore also moves with the hand.
    stage::Sprite* sprite = createSprite(Hand_Sprite, piece->picture, piece->start, 0, 1.0f, 1.0f);
    sprite->runAction(stage::Sequence::create({
        stage::JumpTo::create(piece->seconds, piece->start + piece->jumpBy, piece->height, 1),
        stage::RemoveSelf::create(),
    }));
    Half_Beard->runAction(stage::DelayTime::create(kSheddingInterval));
}

void Make_NEW_Beard::canvasStepComplete() {
    // NOTE: the celebration starts by stopping every sound, so the tool's own sound comes after it.
    setParticle(this, kCelebrationAt, false);
    if (const char* sound = toolLook(Tool_Index).completionSound)
        playSound(sound);
    Is_Touching = false;
    Step_Done = true;
    makeBusy(kStepLockSeconds);
    // Removes what the strokes left over, so the new look shows whole while the tool returns.
    Canvas.clear();
    Touch_end();
}

void Make_NEW_Beard::pluckHairs(const stage::Touch* touch) {
    const unsigned plucked = piecesAlongTheMove(Plucked_Hairs, Hair_Sprite, touch);
    for (std::size_t i = 0; i < 4; ++i) {
        if (!(plucked & (1u << i)))
            continue;
        playSound("plucker hair pick.mp3");
        stage::TextureCache& cache = stage::TextureCache::shared();
        Hand_Sprite->runAction(
            stage::Animate::create({cache.texture("Twezzer_fram_1.png"), cache.texture("Twezzer_fram_2.png"),
                                    cache.texture("Twezzer_fram_1.png")},
                                   0.1f));
        stage::Sprite* hair = Hair_Sprite[i];
        hair->setOpacity(kPlucked);
        hair->runAction(stage::Sequence::create(
            {stage::DelayTime::create(0.1f), stage::MoveBy::create(1.5f, kOutOfScreen)}));
    }
    // Finished pieces never reopen, so isComplete alone would stay true on later calls; the first
    // test ties completion to the move that plucked the last hair.
    if (plucked != 0 && Plucked_Hairs.isComplete())
        pieceStepComplete();
}

void Make_NEW_Beard::coverMarks(const stage::Touch* touch) {
    // Covering and creaming work on the same mark sprites but count separately, so each tool has
    // to do all four.
    const unsigned covered = piecesAlongTheMove(Covered_Marks, Mark_Sprite, touch);
    for (std::size_t i = 0; i < 4; ++i) {
        if (!(covered & (1u << i)))
            continue;
        stage::Sprite* bandaid = Bandaid_Sprite[i];
        bandaid->setOpacity(kPlaced);
        bandaid->setVisible(true);
        bandaid->runAction(stage::Sequence::create(
            {stage::DelayTime::create(1.0f), stage::MoveBy::create(1.5f, kOutOfScreen)}));
        Mark_Sprite[i]->setOpacity(kCovered);
    }
    if (covered != 0 && Covered_Marks.isComplete())
        pieceStepComplete();
}

void Make_NEW_Beard::creamMarks(const stage::Touch* touch) {
    const unsigned creamed = piecesAlongTheMove(Creamed_Marks, Mark_Sprite, touch);
    for (std::size_t i = 0; i < 4; ++i) {
        if (!(creamed & (1u << i)))
            continue;
        stage::Sprite* dab = Tube_Sprite[i];
        dab->setVisible(true);
        dab->runAction(
            stage::Sequence::create({stage::DelayTime::create(1.0f), stage::FadeOut::create(1.0f)}));
        Mark_Sprite[i]->setOpacity(kHealed);
    }
    if (creamed != 0 && Creamed_Marks.isComplete())
        pieceStepComplete();
}

// Shared by the tweezers, the band-aid and the cream tube. The canvas needs no clearing here: the
// razor's completion emptied it and these steps bake nothing.
void Make_NEW_Beard::pieceStepComplete() {
    setParticle(this, kCelebrationAt, false);
    Step_Done = true;
    Is_Touching = false;
    Touch_end();
    makeBusy(kStepLockSeconds);
}

// Tests the probes as the canvas tools do but erases nothing, as the canvas is already empty.
void Make_NEW_Beard::afterShaveMoved(const stage::Touch* touch) {
    shedPiece();
    if (!probesAlongTheMove(touch))
        afterShaveComplete();
}

// Leaves Step_Done false, so returnToPanel puts the last tool back without asking for a next one.
// The 1 second jump ends before the 2 second wait to leave.
void Make_NEW_Beard::afterShaveComplete() {
    setParticle(this, kCelebrationAt, true);
    Is_Touching = false;
    Touch_end();
    makeBusy(kAfterShaveLockSeconds);
    leaveGrooming();
}
