/*
 * Checks the pause control that the arcade games share, using a bare play layer, the control's
 * three menu items and a falling ball in place of a game. A tap reaches one callback, which
 * records the item's tag and calls pause() or resume(); the tags, the director's state and the
 * ball's position then show what the tap did. Other tests call the control directly and look at a
 * trip to the background, a window that changes size, leaving the screen and the end of the
 * control. The player's hold on the pause is state outside the control, so teardown checks that it
 * is gone.
 */
#include "minigames/arcade_pause.h"

#include "app/CommonClass.h"
#include "app/GameApplication.h"
#include "app/Screen.h"
#include "app/player_pause.h"

#include "game/minigames/arcade_fixture.h"

#include "engine/action/actions.h"
#include "engine/platform/view.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/ui/menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using game::test::ArcadeTest;
using stage::Vec2;

// A game's play layer as far as the pause needs it: a screen whose touches are its menus'.
class PlayLayer : public Screen<PlayLayer> {
public:
    PlayLayer() : Screen({.style = InputStyle::ListenerFlagTouchOnly}) {}
};

// A play layer with the three items; a tap on pause pauses, on resume resumes, as the games wire them.
class ArcadePauseTest : public ArcadeTest {
protected:
    void SetUp() override {
        ArcadeTest::SetUp();
        scene = stage::Scene::create();
        layer = PlayLayer::create();
        scene->addChild(layer);
        pause = std::make_unique<ArcadePause>();
        // The callback reads the pause member when the tap arrives, not when it is wired, so no
        // tap may be sent once a test has reset the control.
        auto tapped = [this](stage::MenuItemImage* item) {
            taps.push_back(item->getTag());
            if (item->getTag() == ArcadePause::kPauseTag)
                pause->pause();
            else if (item->getTag() == ArcadePause::kResumeTag)
                pause->resume();
        };
        // Backdrop and resume item share the z order 100 and the same centre. The resume item is
        // added later and so lies on top, which is why a tap at (384, 512) resumes instead of
        // landing on the backdrop.
        backdrop = pause->addBackdrop(layer, {384, 512}, 100, tapped);
        resume = pause->addResumeItem(layer, ResumeLook{}, 100, tapped);
        button = pause->addPauseItem(layer, {74, 942}, 0, tapped);
        ball = stage::Sprite::create("PlayareaDots.png");
        layer->addChild(ball, 1);
        ball->setPosition(384, 1300);
        // The ball falls 934 units in 3 s, about 311 a second, so even one running frame moves it
        // visibly and a frozen game is easy to tell.
        ball->runAction(stage::MoveTo::create(3.0f, {384, 366}));
        director().runWithScene(scene);
        loop->frames(1);
    }

    // A test may have reset the control already; resetting an empty pointer does nothing, so this
    // works either way.
    void TearDown() override {
        // The hold goes with the control, whatever the test left.
        pause.reset();
        EXPECT_FALSE(isPlayerPauseHeld());
        ArcadeTest::TearDown();
    }

    stage::Scene* scene = nullptr;
    PlayLayer* layer = nullptr;
    std::unique_ptr<ArcadePause> pause;
    stage::MenuItemImage* backdrop = nullptr;
    stage::MenuItemImage* resume = nullptr;
    stage::MenuItemImage* button = nullptr;
    stage::Sprite* ball = nullptr;
    std::vector<int> taps;
};

TEST_F(ArcadePauseTest, ItemsStartHiddenInTheirOwnMenus) {
    EXPECT_EQ(button->getTag(), 1000);
    EXPECT_EQ(resume->getTag(), 1001);
    EXPECT_EQ(backdrop->getTag(), 1002);
    EXPECT_EQ(button->getPosition(), Vec2(74, 942));
    EXPECT_EQ(resume->getPosition(), Vec2(384, 512));
    EXPECT_EQ(backdrop->getPosition(), Vec2(384, 512));
    // Hidden here means scale 0: the items exist from the start, and pausing and resuming only
    // change their scale.
    EXPECT_EQ(backdrop->getScale(), 0.0f);
    EXPECT_EQ(resume->getScale(), 0.0f);
    EXPECT_EQ(button->getImageName(), "PausePlayArea.png");
    EXPECT_EQ(resume->getImageName(), "TransparentResume.png");
    // A menu of its own gives each item its own z order. With the menu at (0, 0) an item's
    // position is also its place in the layer, which the taps at (74, 942) and (384, 512) rely on.
    for (auto [item, z] : {std::pair{backdrop, 100}, {resume, 100}, {button, 0}}) {
        auto* menu = dynamic_cast<stage::Menu*>(item->getParent());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getChildrenCount(), 1u);
        EXPECT_EQ(menu->getLocalZOrder(), z);
        EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    }
    stage::Label* caption = label(resume, "Resume");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getTextColor(), stage::Color4B(255, 127, 0, 255));
    EXPECT_EQ(caption->getOutlineWidth(), 0);
    // The middle of the resume picture, which the fixture makes 440 by 190.
    EXPECT_EQ(caption->getPosition(), Vec2(220, 95));
}

TEST_F(ArcadePauseTest, PauseFreezesTheGameAndTheBackdropTakesTapsUntilResume) {
    // With the frame run in the set-up this makes 30, about half a second of the fall, so the ball
    // is well under way when the tap comes.
    loop->frames(29);
    const Vec2 before = ball->getPosition();
    loop->tap({74, 942});
    loop->frames(1);
    ASSERT_EQ(taps, std::vector<int>{1000});
    EXPECT_TRUE(director().isPaused());
    EXPECT_TRUE(pause->isPaused());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(backdrop->getScale(), ArcadePause::kBackdropScale);
    EXPECT_EQ(resume->getScale(), 1.0f);

    // The pause button lies under the backdrop now: the backdrop's menu takes the tap.
    const Vec2 frozen = ball->getPosition();
    loop->tap({74, 942});
    // An unpaused ball would fall more than 600 units in this time.
    loop->wait(2.0);
    EXPECT_EQ(taps, (std::vector<int>{1000, 1002}));
    EXPECT_EQ(ball->getPosition(), frozen);
    // The ball was still falling up to the tap, so it is the pause that stopped it.
    EXPECT_LT(frozen.y, before.y);

    loop->tap({384, 512});
    loop->frames(2);
    EXPECT_EQ(taps, (std::vector<int>{1000, 1002, 1001}));
    EXPECT_FALSE(director().isPaused());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(backdrop->getScale(), 0.0f);
    EXPECT_EQ(resume->getScale(), 0.0f);
    EXPECT_LT(ball->getPosition().y, frozen.y);
}

TEST_F(ArcadePauseTest, TheBackdropCoversATallWindowAndOneThatGrowsWhilePaused) {
    director().setView(std::make_unique<stage::View>("Quillmere", stage::Size(390, 844)));
    director().view()->setFit(stage::View::Fit::Extend);
    const auto coversWindow = [this] {
        const stage::Rect box = backdrop->getBoundingBox();
        // The bounding box is in the menu's space, so its corners are taken to world space before
        // they are compared with the visible area. The 0.01 allows for rounding.
        const stage::AffineTransform t = backdrop->getParent()->nodeToWorldTransform();
        const Vec2 low = t.apply({box.minX(), box.minY()});
        const Vec2 high = t.apply({box.maxX(), box.maxY()});
        const Vec2 origin = director().visibleOrigin();
        const stage::Size size = director().visibleSize();
        return low.y <= origin.y + 0.01f && high.y >= origin.y + size.height - 0.01f &&
               low.x <= origin.x + 0.01f && high.x >= origin.x + size.width - 0.01f;
    };
    director().setFrameSize({390, 844});
    pause->pause();
    EXPECT_TRUE(coversWindow());
    // The window grows after pause() has chosen a scale, so the cover has to be fitted again while
    // the director is paused.
    director().setFrameSize({390, 1100});
    loop->frames(1);
    EXPECT_TRUE(coversWindow());
    pause->resume();
    EXPECT_EQ(backdrop->getScale(), 0.0f);
}

TEST_F(ArcadePauseTest, ComingBackWhilePausedStaysPausedUntilResume) {
    GameApplication app;
    pause->pause();
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director().isPaused());
    // A second way to resume, besides the app's return to the foreground; the player's hold has to
    // outlast both.
    CommonClass::Pause();
    CommonClass::Resume();
    EXPECT_TRUE(director().isPaused());
    EXPECT_EQ(resume->getScale(), 1.0f);

    // This gives up the hold, so the same trip to the background now ends with the director
    // running.
    pause->resume();
    EXPECT_FALSE(director().isPaused());
    // Not paused by the player: coming back resumes as always.
    app.applicationDidEnterBackground();
    EXPECT_TRUE(director().isPaused());
    app.applicationWillEnterForeground();
    EXPECT_FALSE(director().isPaused());
}

TEST_F(ArcadePauseTest, LeavingWhilePausedRunsTheLoopAgainAndKeepsTheOverlay) {
    pause->pause();
    // The way out needs a running loop for its fade, and the hold must go too, or it would still
    // block later resumes.
    pause->releaseLoopForLeaving();
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(isPlayerPauseHeld());
    EXPECT_EQ(backdrop->getScale(), ArcadePause::kBackdropScale);

    // Not paused: leaving leaves the loop as it is.
    director().pause();
    // This pause came straight from the director, not from the control, so the control has nothing
    // of its own to release and must not undo it.
    pause->releaseLoopForLeaving();
    EXPECT_TRUE(director().isPaused());
    director().resume();
}

TEST_F(ArcadePauseTest, AControlThatGoesAwayLetsGoOfItsHold) {
    pause->pause();
    ASSERT_TRUE(isPlayerPauseHeld());
    pause.reset();
    EXPECT_FALSE(isPlayerPauseHeld());
    // Only the hold is checked here; the director is resumed by hand so that the pause does not
    // carry over into what runs next.
    director().resume();
}

} // namespace
