#pragma once

#include "app/Screen.h"
#include "salon/beard_canvas.h"
#include "salon/grooming_rules.h"

#include <array>
#include <string>

namespace stage {
class Layer;
class ParticleSystem;
class Sprite;
} // namespace stage

// The grooming scene: a cartoon man groomed with nine tools in a fixed order. Each tool slides into the
// panel, is dragged over the face until its step is complete, and hands over to the next; after the
// after-shave the scene leaves for the loading screen. The build, the steps and the hand-over are in
// Make_NEW_Beard.cpp, what the tools do while dragged in grooming_tools.cpp.
class Make_NEW_Beard : public Screen<Make_NEW_Beard> {
public:
    Make_NEW_Beard();

    bool init() override;

    // Prepares step `index` and brings its tool into the panel after `delay` seconds.
    void tool_come_Panle(int index, int delay);
    // Sends the tool of step `index` out of the panel after `delay` seconds.
    void tool_Exit_Panle(int index, int delay);
    // The hint picture of the tool held, growing from a flat line.
    void show_hint();
    // Ends a drag: the tool jumps back to its panel place.
    void Touch_end();

    // Bakes the canvas for `step` and switches the beard layers under it.
    void visit_Itmes(int step);
    // Erases one stroke from the canvas along the touch's last movement.
    void RenderTexchar(const stage::Touch* touch);
    // The probe test of the hot rectangle: false exactly when this call completes the step.
    bool RenderT_toolComplet(const stage::Rect& rect);
    // The probe test all along the touch's last movement: false exactly when it completes the step.
    bool probesAlongTheMove(const stage::Touch* touch);

    int toolIndex() const { return Tool_Index; }
    bool isTouching() const { return Is_Touching; }
    bool isStepDone() const { return Step_Done; }
    int probeCount() const { return Probe_Points.hitCount(); }
    // The hot rectangle of the tool held, where it is now.
    stage::Rect hotRectangle() const;
    const BeardCanvas& beardCanvas() const { return Canvas; }

protected:
    void onTouchMoved(stage::Touch* touch) override;
    void onTouchEnded(stage::Touch* touch) override;
    void onBackKey() override;

private:
    void addTaps();
    void buildCharacter();
    void buildFaceItems();
    void pickTool(int index);
    void returnToPanel();
    void leaveGrooming();

    // The nine tools' work on a move, by kind.
    void canvasToolMoved(const stage::Touch* touch);
    void shedPiece();
    // The pieces the hot rectangle finished along the touch's last movement, as bits 0..3.
    unsigned piecesAlongTheMove(FourPieces& pieces, const std::array<stage::Sprite*, 4>& sprites,
                                const stage::Touch* touch);
    void pluckHairs(const stage::Touch* touch);
    void coverMarks(const stage::Touch* touch);
    void creamMarks(const stage::Touch* touch);
    void afterShaveMoved(const stage::Touch* touch);
    void canvasStepComplete();
    void pieceStepComplete();
    void afterShaveComplete();

    stage::Sprite* Bg_Sprite = nullptr;
    float Brush_Scale = 1.0f;
    stage::Layer* Char_Layer = nullptr;
    stage::Sprite* Body_Sprite = nullptr;
    stage::Sprite* Eyeball_Sprite = nullptr;
    stage::Sprite* White_Part_Sprite = nullptr;
    stage::Sprite* Eyeblink_Sprite = nullptr;
    stage::Sprite* Eyelash_Sprite = nullptr;
    stage::Sprite* Eyebrow_Sprite = nullptr;
    stage::Sprite* Panel_Strip = nullptr;
    stage::Sprite* Half_Beard = nullptr;
    stage::Sprite* Full_Beard = nullptr;
    stage::Sprite* Trim_Beard = nullptr;
    stage::Sprite* Light_Beard = nullptr;
    std::array<stage::Sprite*, 4> Mark_Sprite{};
    std::array<stage::Sprite*, 4> Hair_Sprite{};
    std::array<stage::Sprite*, 4> Bandaid_Sprite{};
    std::array<stage::Sprite*, 4> Tube_Sprite{};
    BeardCanvas Canvas;
    std::array<stage::Sprite*, kProbeCount> Probe_Sprites{};
    // The probes hit in this step (the count with them), built from the probe sprites' boxes; the
    // sprites' visibility mirrors it.
    ProbeLine Probe_Points{{}};
    std::array<std::string, kToolCount> Panel_Images;
    std::array<std::string, kToolCount> Tool_Images;
    std::array<stage::Sprite*, kToolCount> Panel_Btn{};
    stage::Sprite* Hand_Sprite = nullptr;
    bool Is_Touching = false;
    int Tool_Index = 0;
    bool Step_Done = false;
    stage::Sprite* Hint_Sprite = nullptr;
    unsigned Loop_Sound_Id = 0;

    // The spray's growth particle on the hand, removed when the spray is back in the panel.
    stage::ParticleSystem* Grow_Particle = nullptr;
    // Which hairs are plucked, which marks covered and which creamed.
    FourPieces Plucked_Hairs;
    FourPieces Covered_Marks;
    FourPieces Creamed_Marks;
};
