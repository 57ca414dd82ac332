#pragma once

#include "app/Screen.h"
#include "puzzle/level_catalogue.h"
#include "puzzle/stroke_rules.h"

#include <array>
#include <vector>

namespace stage {
class DrawNode;
class Label;
class Layer;
class ParticleSystem;
class Sprite;
} // namespace stage

// One attempt at a puzzle level (the one `WhichLevel` names): a white guide figure to trace in one
// stroke from dot to dot, a countdown in master mode, and the popups that end the attempt. A retry
// builds a new scene.
class HelloWorld : public Screen<HelloWorld> {
public:
    HelloWorld();

    bool init() override;

    // Level building from the catalogue, in the order the build calls them.
    void Fist_Time_Draw_Node();
    void Dot_Pos_Choise();
    void Dot_Diff_Dot_Connction();
    void Win_value();

    // The dead-end test after a traced line that did not finish the figure.
    void Level_Fail_Check();

    // Both popups are built hidden (scale 0).
    void LEvle_Fail_Popup();
    void level_win_Popup();

protected:
    bool onTouchBegan(stage::Touch* touch) override;
    void onTouchMoved(stage::Touch* touch) override;
    void onTouchEnded(stage::Touch* touch) override;
    void onBackKey() override;

private:
    void addTaps();
    void showFailPopup();
    void winSequence();
    void celebrate();
    void countdownTick();
    // The tap, the input lock and the button's press (to `press`, then `rest`), then the route.
    void pressAndLeave(stage::Node* button, stage::Vec2 press, stage::Vec2 rest, const Route& route);
    bool isFailShown() const;
    bool isWinShown() const;
    int dotCount() const { return static_cast<int>(Dot_Pos.size()); }

    std::array<stage::ParticleSystem*, 4> Sparkle_Particle{};
    stage::Sprite* Bg_Sprite = nullptr;
    stage::Sprite* Banner_Sprite = nullptr;
    stage::DrawNode* Figure_Node = nullptr;
    stage::DrawNode* Drag_Node = nullptr;
    stage::DrawNode* Line_Node = nullptr;
    int Cur_Dot = 0;
    bool Is_Drawing = false;
    std::array<stage::Sprite*, kMaxLevelDots> Level_Dot{};
    stage::Sprite* Main_Dot = nullptr;
    LineTable Line_Open{};
    std::array<std::vector<int>, kMaxLevelDots> Dot_Connection;
    std::vector<stage::Vec2> Dot_Pos;
    int Win_Points = 0;
    stage::Vec2 Last_Pos;
    int Line_Count = 0;
    bool Is_Started = false;
    float Time_Left = 0.0f;
    stage::Layer* Fail_Layer = nullptr;
    stage::Sprite* Fail_Frame = nullptr;
    stage::Sprite* Fail_Retry = nullptr;
    stage::Sprite* Fail_Title = nullptr;
    stage::Label* Timer_Label = nullptr;
    stage::Sprite* Retry_Btn = nullptr;
    stage::Sprite* Undo_Btn = nullptr;
    stage::Layer* Win_Layer = nullptr;
    stage::Sprite* Win_Frame = nullptr;
    stage::Sprite* Win_Retry = nullptr;
    stage::Sprite* Win_Home = nullptr;
    stage::Sprite* Win_Title = nullptr;
    std::vector<stage::Vec2> Figure_Points;
};
