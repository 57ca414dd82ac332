#pragma once

#include "app/Screen.h"
#include "minigames/arcade_pause.h"
#include "minigames/dodoro_rudado_rules.h"

#include <array>
#include <string>

namespace stage {
class Label;
class MenuItemImage;
class Sprite;
} // namespace stage

// Dodoro Rudado: a dot bounces on the inside of a coloured ring that turns while a half of the screen
// is held; each landing must meet the dot's colour. `WhichLevel` 1..3 gives 3, 4 or 6 colours. The
// first miss opens the game-over popup, which keeps the best score.
class WhellPlayArea : public Screen<WhellPlayArea> {
public:
    WhellPlayArea();

    bool init() override;
    // Names the colour under the dot from the ring's rotation.
    void update(float dt) override;

    // The colours, the ring, the dot and the score display.
    void create_WhellPlayArea();
    // One frame's turn while a half is held.
    void RotateCircle(float dt);
    // The dot landed: a point, or the end of the game.
    void Dot_Action();
    void GameOverPopUpOpen();
    // The pause, resume and backdrop items.
    void menuCloseCallback(stage::MenuItemImage* sender);
    void Tap_Effect(stage::Node* node);

protected:
    bool onTouchBegan(stage::Touch* touch) override;
    void onTouchEnded(stage::Touch* touch) override;
    void onBackKey() override;

private:
    void addTaps();
    void scorePoint();
    void tintDot();
    // The ring's tag: the colour under the dot at the rotation it is drawn with.
    void readRing();
    void loseGame();
    void startSpin(float step);
    void stopSpin();

    bool Is_FirstTouch = true;
    float Rotate_Step = 0.0f;
    // Indexed by colour number; entries past the difficulty's colours stay 0.
    std::array<int, 10> Color_R{};
    std::array<int, 10> Color_G{};
    std::array<int, 10> Color_B{};
    int Dot_Color = 1;
    stage::Label* Tap_Label_Left = nullptr;
    stage::Label* Tap_Label_Right = nullptr;
    stage::Label* Score_Label = nullptr;
    stage::Label* SpeedUp_Label = nullptr;
    stage::Sprite* Home_Btn = nullptr;
    // Its tag is the colour number under the dot.
    stage::Sprite* Circle_Sprite = nullptr;
    // Tag 1 while playing, 2 once the game is lost.
    stage::Sprite* Dot_Sprite = nullptr;
    stage::MenuItemImage* Pause_Item = nullptr;
    stage::MenuItemImage* TransparentBg_Item = nullptr;
    stage::MenuItemImage* Resume_Item = nullptr;
    // Shows and hides the three items and holds the game loop paused.
    ArcadePause Pause_Control;
    // Takes the background's place on every other point.
    stage::Sprite* TransparentBg_Sprite = nullptr;
    stage::Sprite* Bg_Sprite = nullptr;
};
