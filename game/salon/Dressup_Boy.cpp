/*
 * Runs the dress-up scene, where category buttons bring down a panel of thumbnails and a tapped
 * thumbnail changes what the man wears. `CategoryTapped` remembers the category, refills the
 * thumbnails and slides the panel down; `ThumbTapped` slides it up and only then calls
 * `TextChar_Change`. The panel layer's tag tells the taps whether it is down, and busy periods
 * cover the gaps while it moves. Choosing a colour starts painting: the plain beard is baked into
 * the canvas above the coloured one, and dragging the brush erases it.
 */
#include "salon/Dressup_Boy.h"

#include "app/game_state.h"
#include "app/shared_effects.h"
#include "salon/character_blink.h"
#include "screens/settingpenal.h"

#include "engine/action/actions.h"
#include "engine/core/touch.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace {

constexpr ScreenInput kInput = {
    .style = InputStyle::AllInput,
    .cancel = CancelHandling::Log,
};

const stage::Vec2 kCharacterAt(419.0f, 451.0f);
const stage::Vec2 kBeardAt(417.0f, 449.0f);
// Positions of the whole thumbnail layer: at 0 the panel stands on screen, at 1200 it waits above
// it.
const stage::Vec2 kSubPanelUp(0.0f, 1200.0f);
const stage::Vec2 kSubPanelDown(0.0f, 0.0f);
const stage::Vec2 kBrushRest(624.0f, 442.0f);
const stage::Vec2 kBrushAway(1124.0f, 442.0f);
const stage::Vec2 kBeardDropFrom(401.0f, 928.0f);
const stage::Vec2 kCapDropFrom(401.0f, 1128.0f);
const stage::Vec2 kGogglesDropFrom(401.0f, 1128.0f);

// The beard sprite's opacity says whether a beard has been chosen: colour needs one.
constexpr std::uint8_t kNoBeardYet = 254;
constexpr std::uint8_t kDimmed = 150;
constexpr std::uint8_t kLit = 255;
// The brush's tag once a touch has picked it up; never cleared.
constexpr int kBrushHeld = 10;

constexpr float kSlideWait = 0.5f;
constexpr float kSlideSeconds = 1.5f;
// Categories lock for the whole slide down, thumbnails most of the slide up.
constexpr float kCategoryBusy = 2.0f;
constexpr float kThumbBusy = 1.5f;
constexpr float kSwapBusy = 1.0f;
constexpr float kColourBusy = 0.5f;
constexpr float kBrushSeconds = 0.5f;
constexpr float kCameraBusy = 1.0f;

// The parts below the open and the closed eye, in drawing order.
const char* const kCharacter[] = {"Ch_white-part.png", "Ch_eyeball.png", "Ch_body.png", "Ch_eyebrow.png"};

stage::Sprite* place(stage::Node* parent, const std::string& file, stage::Vec2 at, int z) {
    return createSprite(parent, file, at, z, 1.0f, 1.0f);
}

} // namespace

Dressup_Boy::Dressup_Boy() : Screen(kInput) {}

bool Dressup_Boy::init() {
    if (!ScreenLayer::init())
        return false;

    // At 50 the settings panel stays above the dimming (19) and the thumbnail layer (20).
    settting = settingpenal::create();
    addChild(settting, 50);

    Bg_Sprite = place(this, "Comman_bg.png", Visible_Center, 0);
    setBusyNode(Bg_Sprite);
    addCharacter();
    addStrip();
    addSubPanel();

    Canvas.create(this, 5);
    Cap_Sprite = place(this, "Img_cap_used_1.png", {422.0f, 780.0f}, 0);
    Cap_Sprite->setVisible(false);
    Goggles_Sprite = place(this, "Img_goggles_used_1.png", {417.0f, 600.0f}, 5);
    Goggles_Sprite->setVisible(false);
    Color_Beard = place(this, "Img_color_beard_6_1.png", kBeardAt, 3);
    Color_Beard->setVisible(false);
    Beard_Sprite = place(this, "Img_beard_used_6.png", kBeardAt, 3);
    Beard_Sprite->setVisible(false);
    // 254 looks the same as fully opaque, so the marker can sit on the sprite unnoticed. The first
    // beard replaces it with 255, and nothing here sets it back.
    Beard_Sprite->setOpacity(kNoBeardYet);
    Brush_Sprite = place(this, "brush.png", {1424.0f, 442.0f}, 10);
    Photo.create(this, 0);

    squeezeForTall(isIphone5, {});
    coverVisibleArea({Bg_Sprite});
    keepAtTop({Photo.button()});
    // Parked out of sight above a taller window too.
    Thumb_Layer->setPosition(atTop(kSubPanelUp));

    addTaps();
    return true;
}

// Entries share the panel's tag as their gate: camera and categories answer only while it is not
// `kThumbLayerOpen`. Thumbnails need no such condition, since they are parked above the screen
// when the panel is up.
void Dressup_Boy::addTaps() {
    // The camera, under the dimming while the sub-panel is down, is pressed like the category buttons.
    taps().add({.node = Photo.button(),
                .act = [this] { CameraTapped(); },
                .when = [this] { return Thumb_Layer->getTag() != kThumbLayerOpen; }});
    for (int k = 0; k < kThumbCount; ++k)
        taps().add({.node = Thumb_Sprite[static_cast<std::size_t>(k)],
                    .act = [this, k] { ThumbTapped(k); },
                    .ends = false});

    // The categories wait while the sub-panel is down.
    auto panelUp = [this] { return Thumb_Layer->getTag() != kThumbLayerOpen; };
    for (int j = 0; j < kDressupCategoryCount; ++j) {
        stage::Sprite* button = Category_Btn[static_cast<std::size_t>(j)];
        if (j == kColourCategory) {
            // Colour waits for a first beard: the tap is heard and nothing else happens.
            taps().add(
                {.node = button,
                 .act = [] { TapSound(); },
                 .when = [this, panelUp] { return panelUp() && Beard_Sprite->getOpacity() == kNoBeardYet; }});
        }
        // The colour button has two entries. Until a beard is chosen the earlier one takes the tap
        // with just a sound; afterwards its condition fails and this one opens the panel.
        taps().add({.node = button,
                    .act =
                        [this, j] {
                            TapSound();
                            CategoryTapped(j);
                        },
                    .ends = false,
                    .when = panelUp});
    }

    // Picking the brush up sets the tag that `onTouchMoved` and `onTouchEnded` check, and brings
    // the brush under the finger at once.
    taps().add({.node = Brush_Sprite,
                .act =
                    [this] {
                        Brush_Sprite->setTag(kBrushHeld);
                        TapSound();
                        Brush_Sprite->setPosition(Touch_Point);
                    },
                .ends = false,
                .when = [this] { return Is_Painting; }});
}

// All parts share one position and z, so the order they are added in decides what covers what; the
// closed eye comes last and starts hidden.
void Dressup_Boy::addCharacter() {
    for (const char* file : kCharacter)
        place(this, file, kCharacterAt, 0);
    Eyelash_Sprite = place(this, "Ch_eyelash.png", kCharacterAt, 0);
    Eyeblink_Sprite = place(this, "Ch_eyeblink.png", kCharacterAt, 0);
    Eyeblink_Sprite->setVisible(false);
    startBlinking(Eyelash_Sprite, Eyeblink_Sprite);
}

void Dressup_Boy::addStrip() {
    Panel_Strip = place(this, "pannel.png", {386.0f, 105.0f - static_cast<float>(i5_Height)}, 0);
    const float y = 120.0f + Panel_Strip->getContentSize().height / 2.0f;
    // Buttons are children of the strip, so positions are in its space: x runs 120, 300, 480 and
    // on in steps of 180. Each starts at scale 0 and pops in after its own delay.
    for (int j = 0; j < kDressupCategoryCount; ++j) {
        stage::Sprite* button =
            place(Panel_Strip, categoryButtonPicture(j), {120.0f + 180.0f * static_cast<float>(j), y}, 0);
        button->setScale(0.0f);
        button->runAction(stage::Sequence::create({
            stage::DelayTime::create(categoryPopInDelay(j)),
            stage::Ease::backOut(stage::ScaleTo::create(0.2f, 1.0f)),
        }));
        Category_Btn[static_cast<std::size_t>(j)] = button;
    }
    // Dimmed because colour needs a beard first; `TextChar_Change` lights it with the first one.
    Category_Btn[kColourCategory]->setOpacity(kDimmed);
}

void Dressup_Boy::addSubPanel() {
    Thumb_Layer = stage::Layer::create();
    addChild(Thumb_Layer, 20);
    Thumb_Layer->setPosition(kSubPanelUp);
    // A child of the scene rather than of `Thumb_Layer`, so the dimming stays put while the panel
    // slides. Scale 0 keeps it hidden until `CategoryTapped` shows it.
    Black_Overlay = place(this, "Black_bg.png", {384.0f, 512.0f}, 19);
    Black_Overlay->setScale(0.0f);
    Sub_Panel = place(Thumb_Layer, "Sub_pannel.png", {384.0f, 512.0f}, 0);
    for (int k = 0; k < kThumbCount; ++k)
        Thumb_Sprite[static_cast<std::size_t>(k)] =
            place(Thumb_Layer, thumbnailPicture(kBeardCategory, k, Beard_No), thumbnailPosition(k), 0);
}

// The new item goes on only in the closing callback, once the panel has left the view. `Category`
// is read at that moment and still names the panel's category, because the category buttons stay
// shut until the same callback sets the closed tag.
void Dressup_Boy::ThumbTapped(int k) {
    stage::Sprite* thumb = Thumb_Sprite[static_cast<std::size_t>(k)];
    TapSound();
    makeBusy(kThumbBusy);
    Jelly_Effect(thumb, 0);
    Thumb_Layer->runAction(stage::Sequence::create({
        stage::DelayTime::create(kSlideWait),
        stage::Ease::backOut(stage::MoveTo::create(kSlideSeconds, atTop(kSubPanelUp))),
        stage::CallFunc::create([this, k] {
            // Where the top is now, had the window changed during the slide.
            Thumb_Layer->setPosition(atTop(kSubPanelUp));
            Black_Overlay->setScale(0.0f);
            Thumb_Layer->setTag(kThumbLayerClosed);
            TextChar_Change(Category, k);
        }),
    }));
}

void Dressup_Boy::CameraTapped() {
    TapSound();
    makeBusy(kCameraBusy);
    Jelly_Effect(Photo.button(), 0);
    // The man in the salon: the controls stay out of the picture.
    Photo.take({Panel_Strip, Brush_Sprite, Black_Overlay, Thumb_Layer, settting});
}

// Painting stops and the brush leaves before the panel arrives, so a drag over the thumbnails
// cannot erase the canvas. The open tag is set only after the wait; until then `makeBusy` holds
// off further taps.
void Dressup_Boy::CategoryTapped(int j) {
    Category = j;
    Is_Painting = false;
    makeBusy(kCategoryBusy);
    Choise_Textcher(j);
    Jelly_Effect(Category_Btn[static_cast<std::size_t>(j)], 0);
    BrushJump(kBrushAway);
    Thumb_Layer->runAction(stage::Sequence::create({
        stage::DelayTime::create(kSlideWait),
        stage::CallFunc::create([this] {
            Thumb_Layer->setTag(kThumbLayerOpen);
            showCover(*Black_Overlay, 1.0f);
        }),
        stage::Ease::backOut(stage::MoveTo::create(kSlideSeconds, kSubPanelDown)),
    }));
}

void Dressup_Boy::BrushJump(stage::Vec2 target) {
    Brush_Sprite->runAction(
        stage::Ease::elasticOut(stage::JumpTo::create(kBrushSeconds, target, 20.0f, 1), 1.0f));
}

void Dressup_Boy::Choise_Textcher(int category) {
    // The `::` is needed: without it the name would find this method instead of the free function
    // that lists the pictures.
    const auto pictures = ::Choise_Textcher(category, Beard_No);
    for (int k = 0; k < kThumbCount; ++k)
        Thumb_Sprite[static_cast<std::size_t>(k)]->setTexture(pictures[static_cast<std::size_t>(k)]);
}

void Dressup_Boy::TextChar_Change(int category, int k) {
    // An empty name means there is nothing to wear for this pair, and the man stays as he is.
    const std::string picture = wornPicture(category, k, Beard_No);
    if (picture.empty())
        return;
    switch (category) {
    case kBeardCategory:
        // Beards are numbered from 1, so thumbnail 2 gives beard 3; 0 stands for none chosen yet.
        Beard_No = k + 1;
        // A plain beard on show is swapped by dropping the new one in. The other branch serves the
        // first beard and also a coloured one, because `vist_beard` leaves `Beard_Sprite` hidden;
        // there the new beard appears in place. Both branches hide the coloured beard and clear
        // the canvas, or the old beard would remain over the new one.
        if (Beard_Sprite->isVisible()) {
            makeBusy(kSwapBusy);
            Color_Beard->setVisible(false);
            Canvas.clear();
            Move_Down_Effect(this, Beard_Sprite, picture, kBeardDropFrom);
        } else {
            Beard_Sprite->setVisible(true);
            Beard_Sprite->setOpacity(kLit);
            Beard_Sprite->setTexture(picture);
            Category_Btn[kColourCategory]->setOpacity(kLit);
            Color_Beard->setVisible(false);
            Canvas.clear();
        }
        break;
    case kCapCategory:
        Wear(Cap_Sprite, picture, kCapDropFrom);
        break;
    case kColourCategory:
        // From here drags count as brush strokes, until the next category tap clears the flag.
        Is_Painting = true;
        makeBusy(kColourBusy);
        Brush_Sprite->runAction(stage::Ease::backOut(stage::MoveTo::create(kBrushSeconds, kBrushRest)));
        vist_beard(Beard_No, k);
        break;
    case kGogglesCategory:
        Wear(Goggles_Sprite, picture, kGogglesDropFrom);
        break;
    default:
        break;
    }
}

// The order matters. An earlier colouring leaves the plain beard hidden, so it is shown again for
// the bake, and hidden only once the canvas holds its copy. The coloured beard then lies beneath
// that copy and comes through where the brush erases.
void Dressup_Boy::vist_beard(int beardNo, int k) {
    Beard_Sprite->setVisible(true);
    Color_Beard->setTexture(wornPicture(kColourCategory, k, beardNo));
    Canvas.bake({Beard_Sprite});
    Color_Beard->setVisible(true);
    Beard_Sprite->setVisible(false);
}

void Dressup_Boy::Wear(stage::Sprite* item, const std::string& picture, stage::Vec2 dropFrom) {
    // Visibility doubles as the record of whether the item has been worn; nothing in this class
    // hides it again after the first time.
    if (item->isVisible()) {
        makeBusy(kSwapBusy);
        Move_Down_Effect(this, item, picture, dropFrom);
        return;
    }
    item->setTexture(picture);
    item->setVisible(true);
}

// The held tag outlasts the touch, so after the first pick-up a drag that starts away from the
// brush also brings it along and paints.
void Dressup_Boy::onTouchMoved(stage::Touch* touch) {
    if (!Is_Painting || Brush_Sprite->getTag() != kBrushHeld)
        return;
    // A drag that starts while the brush still jumps back to rest takes it out of the jump.
    Brush_Sprite->stopAllActions();
    Brush_Sprite->setPosition(Touch_Point);
    // Erasing the stretch from the previous point to the current one, rather than a single spot,
    // keeps a fast drag from leaving gaps. The previous location is converted first so that both
    // ends are in the scene's space.
    Canvas.eraseStroke(convertToNodeSpace(touch->previousLocation()), Touch_Point, 1.0f);
}

// The brush returns to its rest place after every touch while painting, ready for the next stroke.
void Dressup_Boy::onTouchEnded(stage::Touch*) {
    if (Is_Painting && Brush_Sprite->getTag() == kBrushHeld)
        BrushJump(kBrushRest);
}

// The settings panel does the leaving; the scene only goes deaf.
void Dressup_Boy::onVisibleAreaChanged() {
    // Both tests below are needed: during the wait before the slide down the tag does not say open
    // yet, but the running action shows the layer is in use and must not be moved.
    ScreenLayer::onVisibleAreaChanged();
    // Parked above the top, out of sight of a taller window too; a slide on its way ends where the top
    // is by then.
    if (Thumb_Layer->getTag() != kThumbLayerOpen && Thumb_Layer->getNumberOfRunningActions() == 0)
        Thumb_Layer->setPosition(atTop(kSubPanelUp));
}

void Dressup_Boy::onBackKey() {
    TouchOff();
}
