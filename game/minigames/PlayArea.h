#pragma once

#include "app/Screen.h"
#include "minigames/arcade_pause.h"

#include <array>
#include <string>

namespace stage {
class Label;
class MenuItemImage;
class ParticleSystem;
class Sprite;
} // namespace stage

// Didiv Urez: a coloured ball falls onto a colour wheel; taps on the left or right half turn the wheel
// so that the segment facing the ball has the ball's colour when it lands. Each catch scores and the
// balls fall faster; the first miss ends the game, keeps a beaten best and opens the game-over popup.
class PlayArea : public Screen<PlayArea> {
public:
    PlayArea();

    bool init() override;

    // The wheel, the ball, the score and the best score; called once from the build.
    void create_playarea();
    // The ball has reached the wheel: a catch, or the end of the game.
    void Check_GameStatus();
    // The best-score celebration.
    void HightscoreParticel();
    // The pause, resume and backdrop items.
    void menuCloseCallback(stage::MenuItemImage* sender);
    void Tap_Effect(stage::Node* node);
    void Tap_Sound();

protected:
    bool onTouchBegan(stage::Touch* touch) override;
    void onBackKey() override;

private:
    void addTaps();
    void dropBall(float wait, float fall);
    stage::Vec2 ballStart() const;
    void speedUp();
    void gameOver();
    // Stops the layer's own actions and timers, then fades to the difficulty menu.
    // Every action and timer stopped, input off, then the route.
    void leave(const Route& route);
    // Colour number 1..n as a tint from the colour tables.
    stage::Color3B tint(int colour) const;
    // The stored-key name of this difficulty's best; empty without a difficulty.
    std::string bestKey() const;

    stage::MenuItemImage* TransparentBg_Item = nullptr;
    stage::MenuItemImage* Pause_Item = nullptr;
    stage::MenuItemImage* Resume_Item = nullptr;
    ArcadePause Pause_Control;
    stage::Sprite* Home_Btn = nullptr;
    int Color_Count = 0;
    int Rotate_Angle = 0;
    stage::Label* Tap_Label_Left = nullptr;
    stage::Label* Tap_Label_Right = nullptr;
    int Ball_Color = 0;
    int Next_Color = 0;
    // Its tag is the colour number of the segment that faces the ball.
    stage::Sprite* Wheel_Sprite = nullptr;
    stage::Sprite* Ball_Sprite = nullptr;
    std::array<int, 15> Color_R{};
    std::array<int, 15> Color_G{};
    std::array<int, 15> Color_B{};
    stage::Label* HighScore_Title = nullptr;
    stage::Label* Score_Label = nullptr;
    stage::Label* NextBall_Title = nullptr;
    stage::Label* Best_Label = nullptr;
    std::array<stage::ParticleSystem*, 4> Sparkle_Particle{};
    stage::Sprite* NextBall_Sprite = nullptr;
    // Also the input lock.
    stage::Sprite* Bg_Sprite = nullptr;
};
