/*
 * Presses a sprite on an empty layer and moves the loop's clock to the moments where its scale is
 * known. The way down takes the squash's seconds and the way back takes as long again; then comes
 * the pause, and then the act. Each check builds on the waits before it, so their order and
 * lengths matter.
 */
#include "app/press.h"

#include "game/support/game_fixture.h"

#include "engine/action/actions.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

namespace {

using game::test::GameTest;

class PressTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        addPicture("button.png", 100, 100);
        layer = runEmptyLayer();
    }

    stage::Layer* layer = nullptr;
};

TEST_F(PressTest, SquashesToItsDownScaleComesBackToRestThenActsAfterItsPause) {
    struct Case {
        const char* what;
        Squash squash;
    };
    const Case cases[] = {
        {"plain", {}},
        {"short and bouncing", {.seconds = 0.15f, .bounces = true}},
        {"squeezed rest", {.rest = {1.0f, 0.8f}, .pause = 0.5f}},
        {"mirrored", {.down = {-0.9f, 0.9f}, .rest = {-1.0f, 0.8f}, .pause = 0.5f}},
        {"grown", {.down = {1.6f, 1.6f}, .rest = {1.5f, 1.5f}, .bounces = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Squash& s = c.squash;
        stage::Sprite* button = stage::Sprite::create("button.png");
        layer->addChild(button);
        int acted = 0;
        pressThen(button, s, stage::CallFunc::create([&acted] { ++acted; }));
        loop->wait(s.seconds);
        EXPECT_NEAR(button->getScaleX(), s.down.x, 1e-4);
        EXPECT_NEAR(button->getScaleY(), s.down.y, 1e-4);
        // Part-way back: short of the rest scale, or past it when easing out.
        loop->wait(s.seconds * 0.6);
        // The sign of the way back, so that one test serves growing, shrinking and mirrored
        // squashes. For the mirrored case it is -1.0 - (-0.9) = -0.1: a scale of -0.97 is short of
        // rest and gives 0.03 * -0.1, below zero, while -1.02 would be past it and give a value
        // above zero.
        const float towards = s.rest.x - s.down.x;
        const float beyond = (button->getScaleX() - s.rest.x) * towards;
        if (s.bounces)
            EXPECT_GT(beyond, 0.0f);
        else
            EXPECT_LT(beyond, 0.0f);
        loop->wait(s.seconds * 0.4);
        EXPECT_NEAR(button->getScaleX(), s.rest.x, 1e-4);
        EXPECT_NEAR(button->getScaleY(), s.rest.y, 1e-4);
        // Without a pause the act has already run when the button reaches rest; with one it must
        // still be waiting.
        EXPECT_EQ(acted, s.pause > 0.0f ? 0 : 1);
        loop->wait(s.pause);
        EXPECT_EQ(acted, 1);
        EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
        button->removeFromParent();
    }
}

TEST_F(PressTest, ThePressAloneEndsAtRest) {
    stage::Sprite* button = stage::Sprite::create("button.png");
    layer->addChild(button);
    pressThen(button, {.seconds = 0.25f, .bounces = true});
    // 0.25 seconds down and 0.25 back; no act is passed here.
    loop->wait(0.5);
    EXPECT_NEAR(button->getScale(), 1.0f, 1e-4);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
}

} // namespace
