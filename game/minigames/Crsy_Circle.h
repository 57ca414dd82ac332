#pragma once

#include "app/Screen.h"
#include "minigames/arcade_pause.h"
#include "minigames/doruz_eriri_rules.h"

#include <array>

namespace stage {
class Label;
class Layer;
class Menu;
class MenuItemImage;
class ParticleSystem;
class Sprite;
} // namespace stage

// Doruz Eriri: a needle sweeps a ring of coloured segments; tap while its tip is inside the target
// segment. The variant is choise_cirlce. The two markers that bound the target are the only visible
// ones, and the tip hides each it passes: one left means the tip is inside, none means it went through.
class Crsy_Circle : public Screen<Crsy_Circle> {
public:
    Crsy_Circle();

    bool init() override;
    void update(float dt) override;

    // The failure popup, built hidden; entering the scene vibrates once.
    void levle_Fail();
    // After a good tap: the next target, the point, the speed, the markers and the needle's colour.
    void Rand_color();
    void menuCloseCallback(stage::MenuItemImage* sender);

protected:
    bool onTouchBegan(stage::Touch* touch) override;
    void onBackKey() override;

private:
    void addTaps();
    void gameTap();
    void gameOver();
    // The popup's own buttons.
    // The lock, the tap and the button's press, then the route.
    void pressAndLeave(stage::Node* button, const Route& route);
    void showTarget(int colour);
    int visibleMarkers() const;

    stage::Label* Score_Label = nullptr;
    // The best score under "High Score" at the top; a beaten best shows there at once.
    stage::Label* Board_Best_Label = nullptr;
    std::array<stage::ParticleSystem*, 4> Sparkle_Particle{};
    stage::Sprite* Circle_Sprite = nullptr;
    stage::Sprite* Needle_Sprite = nullptr;
    std::array<stage::Sprite*, kRingMarkers> Marker_Sprite{};
    stage::Sprite* Tip_Marker = nullptr;
    float Needle_Angle = 0.0f;
    bool Is_Reverse = false;
    std::array<stage::Color3B, kRingMarkers + 1> Segment_Colors{};
    int Target_Color = kNoTargetColour;
    int Segment_Count = 0;
    stage::Sprite* Home_Btn = nullptr;
    stage::MenuItemImage* Pause_Item = nullptr;
    stage::Layer* Fail_Popup = nullptr;
    stage::Sprite* TransparentBg_Sprite = nullptr;
    stage::Sprite* GameOver_Sprite = nullptr;
    int Score_Count = 0;
    stage::Sprite* HighScoreLbl_Sprite = nullptr;
    stage::Sprite* YourScore_Sprite = nullptr;
    stage::Sprite* Popup_Home_Btn = nullptr;
    bool Is_GameOver = false;
    stage::Sprite* Popup_Retry_Btn = nullptr;
    stage::Label* Popup_Best_Label = nullptr;
    stage::Label* Popup_Score_Label = nullptr;
    stage::Sprite* Bg_Sprite = nullptr;
    stage::MenuItemImage* Resume_Item = nullptr;
    stage::MenuItemImage* TransparentBg_Item = nullptr;
    // The three items above and the game loop's pause.
    ArcadePause Pause_Control;
};
