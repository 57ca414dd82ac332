#pragma once

#include "app/Screen.h"
#include "salon/beard_canvas.h"
#include "salon/dressup_rules.h"
#include "salon/salon_photo.h"

#include <array>
#include <string>

namespace stage {
class Layer;
class Sprite;
} // namespace stage

// The dress-up scene: the salon's man gets a beard, a cap, goggles and a brushed-on beard colour, chosen
// from a sub-panel of thumbnails that slides down when a category button on the strip is tapped. The
// scene has no exit of its own: its settings panel leaves, by its button or the back key.
class Dressup_Boy : public Screen<Dressup_Boy> {
public:
    Dressup_Boy();

    bool init() override;

    // Gives the seven thumbnails the pictures of a category.
    void Choise_Textcher(int category);
    // Dresses the man with thumbnail k of a category.
    void TextChar_Change(int category, int k);
    // Colour k of a beard made ready for the brush: the plain beard baked into the canvas over the
    // coloured one, so the screen looks unchanged until the brush erases the canvas.
    void vist_beard(int beardNo, int k);

    void onVisibleAreaChanged() override;

protected:
    void onTouchMoved(stage::Touch* touch) override;
    void onTouchEnded(stage::Touch* touch) override;
    void onBackKey() override;

private:
    void addTaps();
    void addCharacter();
    void addStrip();
    void addSubPanel();
    void ThumbTapped(int k);
    void CameraTapped();
    void CategoryTapped(int j);
    // A cap or goggles: shown in place the first time, dropped in from above afterwards.
    void Wear(stage::Sprite* item, const std::string& picture, stage::Vec2 dropFrom);
    // The brush jumps to `target` (rest on screen, or off it).
    void BrushJump(stage::Vec2 target);

    // Also the busy node.
    stage::Sprite* Bg_Sprite = nullptr;
    stage::Sprite* Eyeblink_Sprite = nullptr;
    stage::Sprite* Eyelash_Sprite = nullptr;
    BeardCanvas Canvas;
    stage::Sprite* Brush_Sprite = nullptr;
    stage::Sprite* Panel_Strip = nullptr;
    std::array<stage::Sprite*, kDressupCategoryCount> Category_Btn{};
    int Category = 0;
    // Tagged kThumbLayerOpen while the sub-panel is down, kThumbLayerClosed after it went up again.
    stage::Layer* Thumb_Layer = nullptr;
    stage::Sprite* Black_Overlay = nullptr;
    stage::Sprite* Sub_Panel = nullptr;
    std::array<stage::Sprite*, kThumbCount> Thumb_Sprite{};
    bool Is_Painting = false;
    // Opacity 254 until the first beard is chosen.
    stage::Sprite* Beard_Sprite = nullptr;
    stage::Sprite* Goggles_Sprite = nullptr;
    stage::Sprite* Cap_Sprite = nullptr;
    stage::Sprite* Color_Beard = nullptr;
    int Beard_No = 0;
    // The camera button and the photos it takes.
    SalonPhoto Photo;
};
