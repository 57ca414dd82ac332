// Every screen and overlay on the real content, drawn through the engine in windows of the phone shapes
// the browser meets, with the view extended to the window's shape: the backgrounds cover the whole
// frame, so no edge of it shows the black the frame is cleared to.
// QUILLMERE_SCREEN_SHOTS=DIR keeps each frame as a PNG there, to look at.
#include "game/support/launched_game.h"

#include "app/game_state.h"
#include "minigames/Crsy_Circle.h"
#include "minigames/PlayArea.h"
#include "minigames/WhellPlayArea.h"
#include "puzzle/HelloWorld.h"
#include "puzzle/Levle_Screen.h"
#include "salon/Dressup_Boy.h"
#include "salon/Make_NEW_Beard.h"
#include "screens/LevelScreenWhell.h"
#include "screens/Level_screen.h"
#include "screens/LoadingScreen.h"
#include "screens/MainLevleScreen.h"
#include "screens/Main_Screen.h"
#include "screens/Main_Screen1.h"

#include "engine/core/director.h"
#include "engine/render/gles2_renderer.h"
#include "engine/render/offscreen_gl.h"
#include "engine/render/png_writer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Shape {
    const char* name;
    stage::Size window;
};

// The tallest phone shape the game is laid out for (a 390 x 844 screen, 9 : 19.5) and a common one.
const Shape kShapes[] = {{"9x19.5", {390, 844}}, {"9x16", {360, 640}}};

struct Case {
    std::string name;
    std::function<stage::Scene*()> scene;
    // Played on the screen before the frame is taken (an overlay brought up).
    std::function<void(stage::HeadlessLoop&)> play;
};

// The `image` sprite, shown (it and every parent visible), anywhere in the tree.
const stage::Sprite* shownSprite(const stage::Node* root, const std::string& image) {
    for (const auto& child : root->getChildren()) {
        if (!child || !child->isVisible())
            continue;
        if (auto* s = dynamic_cast<const stage::Sprite*>(child.get()); s && s->getImageName() == image)
            return s;
        if (const stage::Sprite* found = shownSprite(child.get(), image))
            return found;
    }
    return nullptr;
}

// Taps the middle of the `image` sprite where it is drawn.
void tapOn(stage::HeadlessLoop& loop, const std::string& image) {
    const stage::Sprite* sprite = shownSprite(stage::Director::shared().runningScene(), image);
    ASSERT_TRUE(sprite) << "no " << image << " shown";
    const stage::Size size = sprite->getContentSize();
    loop.tap(sprite->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f}));
}

// Taps the play area until the game is lost and its popup's retry button is up.
void loseTheGame(stage::HeadlessLoop& loop) {
    for (int attempt = 0; attempt < 180; ++attempt) {
        if (shownSprite(stage::Director::shared().runningScene(), "RetryBtn.png")) {
            loop.frames(90);
            return;
        }
        loop.tap({600.0f, 300.0f});
        loop.frames(19);
    }
    ADD_FAILURE() << "the game was not lost";
}

template <class T> std::function<stage::Scene*()> screen(int whichLevel = 1, int choiseLevel = 1) {
    return [whichLevel, choiseLevel] {
        WhichLevel = whichLevel;
        ChoiseLevel = choiseLevel;
        choise_cirlce = 1;
        return T::createScene();
    };
}

std::vector<Case> cases() {
    auto wait = [](int frames) { return [frames](stage::HeadlessLoop& loop) { loop.frames(frames); }; };
    // Frames, a tap on the picture, frames again.
    auto tapBetween = [](int before, const char* picture, int after) {
        return [=](stage::HeadlessLoop& loop) {
            loop.frames(before);
            tapOn(loop, picture);
            loop.frames(after);
        };
    };
    return {
        {"LoadingScreen", screen<LoadingScreen>(), wait(60)},
        // The title with its poster over it, then with the poster closed (the more-games button shows).
        {"Main_Screen+WebPoster", screen<Main_Screen>(), wait(150)},
        {"Main_Screen+moregame", screen<Main_Screen>(), tapBetween(150, "close.png", 150)},
        {"Level_screen", screen<Level_screen>(0), wait(60)},
        {"Make_NEW_Beard+settingpenal", screen<Make_NEW_Beard>(), wait(120)},
        {"Dressup_Boy+settingpenal", screen<Dressup_Boy>(), wait(120)},
        // The beards' sub-panel slid down over the black overlay.
        {"Dressup_Boy+sub-panel", screen<Dressup_Boy>(), tapBetween(120, "Img_thmub_Penael_1.png", 120)},
        {"Main_Screen1", screen<Main_Screen1>(), wait(120)},
        {"Levle_Screen", screen<Levle_Screen>(), wait(60)},
        {"HelloWorld", screen<HelloWorld>(0), wait(60)},
        {"MainLevleScreen", screen<MainLevleScreen>(), wait(120)},
        {"LevelScreenWhell", screen<LevelScreenWhell>(1, 1), wait(60)},
        {"WhellPlayArea", screen<WhellPlayArea>(1, 1), wait(60)},
        {"WhellPlayArea+WhellGameOverPopup", screen<WhellPlayArea>(1, 1), loseTheGame},
        {"PlayArea", screen<PlayArea>(1, 2), wait(60)},
        // Paused: the dimmer over the game and its resume button.
        {"PlayArea paused", screen<PlayArea>(1, 2), tapBetween(60, "PausePlayArea.png", 30)},
        {"PlayArea+GameOverPopup", screen<PlayArea>(1, 2), loseTheGame},
        {"Crsy_Circle", screen<Crsy_Circle>(1, 3), wait(60)},
        {"Crsy_Circle+failure", screen<Crsy_Circle>(1, 3), loseTheGame},
    };
}

class VisibleAreaGpu : public game::test::LaunchedGame {
protected:
    void SetUp() override {
        if (const std::string why = m_gl.open(768, 1024); !why.empty())
            GTEST_SKIP() << why;
        ASSERT_TRUE(m_gl.renderer);
        LaunchedGame::SetUp();
        m_loop = std::make_unique<stage::HeadlessLoop>(m_gl.renderer.get());
        // Only the frames looked at are drawn with pixels.
        director().setDrawsEveryFrame(false);
    }

    void TearDown() override {
        if (!m_gl.context)
            return;
        m_loop.reset();
        LaunchedGame::TearDown();
        m_gl.close();
    }

    // One unit per pixel over the visible area of a window of `shape`.
    void showAs(const Shape& shape) {
        stage::Director& director = stage::Director::shared();
        director.view()->setFit(stage::View::Fit::Extend);
        director.setFrameSize(shape.window);
        const stage::Size visible = director.visibleSize();
        m_width = static_cast<int>(std::lround(visible.width));
        m_height = static_cast<int>(std::lround(visible.height));
        ASSERT_TRUE(m_gl.renderer->useOffscreenFramebuffer(m_width, m_height));
    }

    // The frame as it is now, every pixel top row first (RGBA).
    std::vector<std::uint8_t> frame(const std::string& name) {
        stage::Director::shared().drawFrame();
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(m_width) * m_height * 4);
        int w = 0, h = 0;
        EXPECT_TRUE(m_gl.renderer->readFrame(w, h, pixels.data(), pixels.size()));
        if (const char* folder = std::getenv("QUILLMERE_SCREEN_SHOTS"))
            stage::writePng(std::string(folder) + "/" + name + ".png", w, h, pixels.data(),
                            stage::PngAlpha::Premultiplied);
        return pixels;
    }

    stage::testing::OffscreenGl m_gl;
    int m_width = 0;
    int m_height = 0;
};

// How many pixels of the frame's outermost rows and columns are the clearing black.
int blackAtTheEdges(const std::vector<std::uint8_t>& frame, int width, int height) {
    auto black = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return frame[i] < 8 && frame[i + 1] < 8 && frame[i + 2] < 8;
    };
    int count = 0;
    for (int x = 0; x < width; ++x)
        count += black(x, 0) + black(x, height - 1);
    for (int y = 1; y < height - 1; ++y)
        count += black(0, y) + black(width - 1, y);
    return count;
}

TEST_F(VisibleAreaGpu, EveryScreenCoversATallWindowToItsEdges) {
    for (const Shape& shape : kShapes) {
        showAs(shape);
        // Taller than the design on both shapes: the frame shows more than the design area.
        ASSERT_GT(m_height, 1024);
        for (const Case& c : cases()) {
            SCOPED_TRACE(c.name + " at " + shape.name);
            resetGameState();
            // The tall layout every launch sets.
            isIphone5 = true;
            i5_Height = 120;
            // A case may leave the game paused.
            director().resume();
            director().replaceScene(c.scene());
            m_loop->frames(2);
            c.play(*m_loop);
            EXPECT_EQ(blackAtTheEdges(frame(c.name + "@" + shape.name), m_width, m_height), 0);
        }
    }
}

} // namespace
