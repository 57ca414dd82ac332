/*
 * Builds the grooming scene once, then passes the tools through the panel one at a time. Each step
 * resets the probes, bakes the canvas where the tool needs it and slides the tool in. A tap puts
 * that tool on the shared hand sprite, and a release or a completed step sends the hand back. When
 * the hand arrives, Step_Done decides whether the same tool stays or the next one comes, so it
 * must be set before then.
 */
#include "salon/Make_NEW_Beard.h"

#include "app/game_state.h"
#include "app/shared_effects.h"
#include "salon/character_blink.h"
#include "screens/settingpenal.h"

#include "engine/action/actions.h"
#include "engine/platform/audio.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace {

constexpr ScreenInput kInput = {
    .style = InputStyle::AllInput,
    .cancel = CancelHandling::Log,
};

constexpr stage::Vec2 kCharacterAt{419.0f, 451.0f};
constexpr stage::Vec2 kBeardAt{414.0f, 449.0f};
// Panel places, lowered by i5_Height on the tall layout.
constexpr float kPanelY = 215.0f;
// The three x places lie 800 apart: a tool waits at 1201, is picked up at 401 and ends at -399,
// always moving right to left.
constexpr float kWaitingX = 1201.0f;
constexpr float kPanelX = 401.0f;
constexpr float kGoneX = -399.0f;
constexpr float kArriveSeconds = 1.5f;
constexpr float kLeaveSeconds = 0.5f;
constexpr float kReturnSeconds = 1.0f;
// No tool can be picked this long after a release.
constexpr float kPickLockSeconds = 3.0f;
constexpr float kLeaveAfterSeconds = 2.0f;
constexpr Route kDone = route(ScreenId::Make_NEW_Beard, Exit::Done);
constexpr int kHandZ = 20;
constexpr int kCanvasZ = 5;

// Entry i belongs with entry i of the mark pictures and the patch tables: the mark at (326, 494)
// gets the patch at (324, 498). Reordering one table means reordering the others.
constexpr std::array<stage::Vec2, 4> kMarkAt{{{326, 494}, {514, 507}, {341, 451}, {504, 454}}};
constexpr std::array<const char*, 4> kMarkPicture{"Img_Marsk_2.png", "Img_Marsk_2.png", "Img_Marks_1.png",
                                                  "Img_Marks_1.png"};
constexpr std::array<stage::Vec2, 4> kHairAt{{{341, 459}, {510, 468}, {376, 402}, {449, 404}}};
constexpr std::array<const char*, 4> kHairPicture{"Img_cut-hair-2.png", "Img_cut-hair-2.png",
                                                  "Img_cut-hair.png", "Img_cut-hair.png"};
// Band-aids and cream dabs lie over the marks, the lower two turned along the jaw.
constexpr std::array<stage::Vec2, 4> kPatchAt{{{324, 498}, {516, 504}, {327, 450}, {491, 461}}};
constexpr std::array<float, 4> kPatchRotation{0.0f, 0.0f, -50.0f, 130.0f};

float panelY() {
    return kPanelY - static_cast<float>(i5_Height);
}

stage::Sprite* hiddenSprite(stage::Node* parent, const char* file, stage::Vec2 at) {
    stage::Sprite* sprite = createSprite(parent, file, at, 0, 1.0f, 1.0f);
    sprite->setVisible(false);
    return sprite;
}

} // namespace

Make_NEW_Beard::Make_NEW_Beard() : Screen(kInput) {}

bool Make_NEW_Beard::init() {
    if (!ScreenLayer::init())
        return false;

    Brush_Scale = 1.0f;

    settting = settingpenal::create();
    if (settting)
        addChild(settting, 50);

    Bg_Sprite = createSprite(this, "Comman_bg.png", Visible_Center, 0, 1.0f, 1.0f);
    setBusyNode(Bg_Sprite);
    buildCharacter();
    buildFaceItems();

    for (std::size_t i = 0; i < Probe_Sprites.size(); ++i)
        Probe_Sprites[i] = createSprite(this, "fire.png", kProbePoints[i], -1, 1.0f, 1.0f);
    std::array<stage::Rect, kProbeCount> probeBoxes;
    for (std::size_t i = 0; i < Probe_Sprites.size(); ++i)
        probeBoxes[i] = Probe_Sprites[i]->getBoundingBox();
    // ProbeLine keeps its own copy of the boxes, so moving a probe sprite after this point would
    // not move its hit area.
    Probe_Points = ProbeLine(probeBoxes);
    // Must exist before the first step, because bake returns without drawing while there is no
    // canvas. Z 5 puts it over the face parts at 0 and under the tools at 20.
    Canvas.create(this, kCanvasZ);

    for (int i = 0; i < kToolCount; ++i) {
        Panel_Images[i] = toolLook(i).panelPicture;
        Tool_Images[i] = toolLook(i).heldPicture;
    }
    for (int i = 0; i < kToolCount; ++i)
        Panel_Btn[i] = createSprite(this, Panel_Images[i], {kWaitingX, panelY()}, kHandZ, 1.0f, 1.0f);

    Hand_Sprite = createSprite(this, "Img_Spray_1.png", {100000.0f, 100000.0f}, kHandZ, 1.0f, 1.0f);
    Hand_Sprite->setVisible(false);
    Hint_Sprite = createSprite(this, "Img_Hint_1.png", {673.0f, 984.0f + static_cast<float>(i5_Height)},
                               kHandZ, 1.0f, 1.0f);
    // Anchored at its top edge, the hint unrolls downwards when show_hint scales its height from 0
    // to 1.
    Hint_Sprite->setAnchorPoint({0.5f, 1.0f});
    Hint_Sprite->setScaleY(0.0f);

    // Before the first tool's step draws the background into the canvas.
    squeezeForTall(isIphone5, {});
    coverVisibleArea({Bg_Sprite});
    keepAtTop({Hint_Sprite});

    tool_come_Panle(0, 0);

    addTaps();
    return true;
}

// Nothing here checks the order of the tools; it holds because tool_come_Panle brings in one
// button at a time.
void Make_NEW_Beard::addTaps() {
    // NOTE: a drag whose touch was cancelled is still on; picking again would start a second loop
    // sound that nothing stops, so the next touch goes on with the same drag instead.
    for (int i = 0; i < kToolCount; ++i)
        taps().add({.node = Panel_Btn[static_cast<std::size_t>(i)],
                    .act = [this, i] { pickTool(i); },
                    .when = [this] { return !Is_Touching; }});
}

// The face parts share one layer so that a bake can draw the whole face as a single node.
void Make_NEW_Beard::buildCharacter() {
    Char_Layer = stage::Layer::create();
    Char_Layer->setPosition(0.0f, 0.0f);
    addChild(Char_Layer, 0);
    White_Part_Sprite = createSprite(Char_Layer, "Ch_white-part.png", kCharacterAt, 0, 1.0f, 1.0f);
    Eyeball_Sprite = createSprite(Char_Layer, "Ch_eyeball.png", kCharacterAt, 0, 1.0f, 1.0f);
    Body_Sprite = createSprite(Char_Layer, "Ch_body.png", kCharacterAt, 0, 1.0f, 1.0f);
    Eyebrow_Sprite = createSprite(Char_Layer, "Ch_eyebrow.png", kCharacterAt, 0, 1.0f, 1.0f);
    Eyelash_Sprite = createSprite(Char_Layer, "Ch_eyelash.png", kCharacterAt, 0, 1.0f, 1.0f);
    Eyeblink_Sprite = hiddenSprite(Char_Layer, "Ch_eyeblink.png", kCharacterAt);

    startBlinking(Eyelash_Sprite, Eyeblink_Sprite);
}

// Of the face pieces only the full beard starts visible; the steps reveal the others when their
// tool needs them.
void Make_NEW_Beard::buildFaceItems() {
    Panel_Strip = createSprite(this, "pannel.png", {386.0f, 105.0f - static_cast<float>(i5_Height)}, kHandZ,
                               1.0f, 1.0f);
    Half_Beard = hiddenSprite(this, "Img_half-beard.png", kBeardAt);
    Full_Beard = createSprite(this, "full-beard.png", kBeardAt, 0, 1.0f, 1.0f);
    Trim_Beard = hiddenSprite(this, "Img_trim.png", kBeardAt);
    Light_Beard = hiddenSprite(this, "Img_light-beard.png", kBeardAt);
    for (std::size_t i = 0; i < 4; ++i)
        Mark_Sprite[i] = hiddenSprite(this, kMarkPicture[i], kMarkAt[i]);
    for (std::size_t i = 0; i < 4; ++i)
        Hair_Sprite[i] = hiddenSprite(this, kHairPicture[i], kHairAt[i]);
    for (std::size_t i = 0; i < 4; ++i) {
        Bandaid_Sprite[i] = hiddenSprite(this, "Img_used_band-aid.png", kPatchAt[i]);
        Bandaid_Sprite[i]->setRotation(kPatchRotation[i]);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        Tube_Sprite[i] = hiddenSprite(this, "tube-object.png", kPatchAt[i]);
        Tube_Sprite[i]->setRotation(kPatchRotation[i]);
    }
}

// The reset and the bake happen at once; only the slide waits for the delay. The index must be 0
// to 8, because it goes into Panel_Btn unchecked.
void Make_NEW_Beard::tool_come_Panle(int index, int delay) {
    Step_Done = false;
    Probe_Points.reset();
    visit_Itmes(index);
    stage::Sprite* tool = Panel_Btn[static_cast<std::size_t>(index)];
    tool->runAction(stage::Sequence::create({
        stage::DelayTime::create(static_cast<float>(delay)),
        stage::Ease::backIn(stage::MoveTo::create(kArriveSeconds, {kPanelX, panelY()})),
        stage::CallFunc::create([this, tool] {
            setParticle(this, tool->getPosition(), false);
            Scale_Effect(tool);
        }),
    }));
}

void Make_NEW_Beard::tool_Exit_Panle(int index, int delay) {
    Panel_Btn[static_cast<std::size_t>(index)]->runAction(stage::Sequence::create({
        stage::DelayTime::create(static_cast<float>(delay)),
        stage::Ease::elasticIn(stage::MoveTo::create(kLeaveSeconds, {kGoneX, panelY()}), 0.5f),
    }));
}

// Reads Tool_Index, so pickTool sets it before calling. The jump has a height of 20 but no
// distance, so the hint hops in place while it opens.
void Make_NEW_Beard::show_hint() {
    Hint_Sprite->setScaleY(0.0f);
    Hint_Sprite->setTexture(hintPicture(Tool_Index));
    Hint_Sprite->runAction(stage::Spawn::create({
        stage::JumpBy::create(0.5f, {0.0f, 0.0f}, 20.0f, 1),
        stage::ScaleTo::create(0.5f, 1.0f),
    }));
}

// Swaps the panel button for the hand. The button is hidden but keeps its place, which Touch_end
// later uses as the target of the jump back.
void Make_NEW_Beard::pickTool(int index) {
    Is_Touching = true;
    playSound("tools_picked.mp3");
    Tool_Index = index;
    show_hint();
    Panel_Btn[static_cast<std::size_t>(index)]->setVisible(false);
    Hand_Sprite->setTexture(Tool_Images[static_cast<std::size_t>(index)]);
    Hand_Sprite->setPosition(Touch_Point);
    Hand_Sprite->setVisible(true);
    if (settting)
        settting->setVisible(false);
    // The id is kept so that Touch_end or onBackKey can stop the loop, which does not end by
    // itself.
    if (const char* loop = toolLook(index).loopSound)
        Loop_Sound_Id = stage::Audio::shared().playEffect(loop, true, 1.0f, 0.0f, 1.0f);
    if (index == kSpray) {
        Grow_Particle = stage::ParticleSystem::create("GROW_PARTICLE.plist");
        const stage::Size hand = Hand_Sprite->getContentSize();
        // The middle of the hand's top edge in the hand's own coordinates: a hand of 100 x 200
        // gives (50, 200). As a child, the particle follows the hand.
        Grow_Particle->setPosition(hand.width / 2.0f, hand.height);
        Hand_Sprite->addChild(Grow_Particle, 1000);
    }
    if (index == kScissors)
        Fram_Animiaon(Hand_Sprite, "IMG_SCICIER_OPEN.png", "IMG_SICIER_close.png");
}

void Make_NEW_Beard::onTouchEnded(stage::Touch*) {
    // A completed step has already cleared the flag and called Touch_end, so lifting the finger
    // afterwards must not start a second return.
    if (!Is_Touching)
        return;
    Is_Touching = false;
    Touch_end();
}

void Make_NEW_Beard::Touch_end() {
    // The 3 second lock outlasts the 1 second jump. A pick during the jump would change the
    // Tool_Index and the hand that returnToPanel is about to use.
    makeBusy(kPickLockSeconds);
    stage::Audio::shared().stopEffect(Loop_Sound_Id);
    if (settting)
        settting->setVisible(true);
    Hint_Sprite->setScaleY(0.0f);
    Hand_Sprite->runAction(stage::Sequence::create({
        stage::Ease::backOut(stage::JumpTo::create(
            kReturnSeconds, Panel_Btn[static_cast<std::size_t>(Tool_Index)]->getPosition(), 50.0f, 1)),
        stage::CallFunc::create([this] { returnToPanel(); }),
    }));
}

void Make_NEW_Beard::returnToPanel() {
    // Also ends the snipping and plucking frames.
    Hand_Sprite->stopAllActions();
    Hand_Sprite->setVisible(false);
    Panel_Btn[static_cast<std::size_t>(Tool_Index)]->setVisible(true);
    if (Tool_Index == kSpray && Grow_Particle) {
        Grow_Particle->removeFromParent();
        Grow_Particle = nullptr;
    }
    // Without a completed step the same tool stays, and the erased strokes, hit probes and
    // finished pieces are kept, so the next drag continues the work.
    if (Step_Done) {
        tool_Exit_Panle(Tool_Index, 0);
        // The 1 second delay lets the old tool finish its 0.5 second exit first. The after-shave
        // does not set Step_Done, so index 9 is never asked for.
        tool_come_Panle(Tool_Index + 1, 1);
    }
}

void Make_NEW_Beard::leaveGrooming() {
    runAction(stage::Sequence::create({
        stage::DelayTime::create(kLeaveAfterSeconds),
        stage::CallFunc::create([this] { leaveBy(kDone); }),
    }));
}

// The settings panel leaves on the same key press; this scene only stops listening, and a tool still
// held stops its loop, which would otherwise outlive the scene.
void Make_NEW_Beard::onBackKey() {
    TouchOff();
    if (Is_Touching)
        stage::Audio::shared().stopEffect(Loop_Sound_Id);
}
