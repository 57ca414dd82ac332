#pragma once

#include "engine/base/math.h"
#include "engine/ui/menu_item_image.h"

class ScreenLayer;

namespace stage {
class Node;
} // namespace stage

// How a game's resume board looks: its picture and the "Resume" caption on it.
struct ResumeLook {
    const char* image = "TransparentResume.png";
    const char* font = "Shrikhand-Regular.ttf";
    stage::Color4B outline{255, 255, 255, 255};
    // 0: no outline.
    int outlineWidth = 0;
};

// The pause button of an arcade game, the backdrop that covers the play area while it is paused and
// the resume board over it. Each item sits in a one-item menu of its own at the origin of the game's
// layer. The game's menu callback decides what a tap on each tag does and calls pause() / resume().
// While paused the player holds the game loop paused, so a trip to the background does not let the
// game run on behind the overlay.
class ArcadePause {
public:
    static constexpr int kPauseTag = 1000;
    static constexpr int kResumeTag = 1001;
    static constexpr int kBackdropTag = 1002;
    // The backdrop and the board while shown.
    static constexpr float kBackdropScale = 1.6f;

    using Callback = stage::MenuItemImage::Callback;

    ArcadePause() = default;
    ArcadePause(const ArcadePause&) = delete;
    ArcadePause& operator=(const ArcadePause&) = delete;
    ~ArcadePause();

    // "PausePlayArea.png" at `at`, tag 1000, its menu at z-order `z`.
    stage::MenuItemImage* addPauseItem(stage::Node* layer, stage::Vec2 at, int z, Callback callback);
    // "TransparentBg.png" at `centre`, tag 1002, hidden (scale 0), its menu at z-order `z`; shown, it
    // covers whatever the screen shows.
    stage::MenuItemImage* addBackdrop(ScreenLayer* screen, stage::Vec2 centre, int z, Callback callback);
    // The board at (384, 512), tag 1001, hidden (scale 0), carrying "Resume" in size 80 orange; its
    // menu at z-order `z`.
    stage::MenuItemImage* addResumeItem(stage::Node* layer, const ResumeLook& look, int z, Callback callback);

    // Shows the backdrop and the board, disables the pause button and pauses the game loop.
    void pause();
    // Hides them, enables the pause button and resumes the game loop.
    void resume();
    // The game is leaving while paused: the loop runs again so the fade can finish; the overlay stays.
    void releaseLoopForLeaving();
    bool isPaused() const { return m_paused; }

private:
    stage::MenuItemImage* m_pause = nullptr;
    stage::MenuItemImage* m_backdrop = nullptr;
    ScreenLayer* m_screen = nullptr;
    stage::MenuItemImage* m_resume = nullptr;
    bool m_paused = false;
};
