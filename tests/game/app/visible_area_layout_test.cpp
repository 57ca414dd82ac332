// The screens' edges on a window taller than the design: covers grow to cover it without changing
// shape, the nodes kept at the top keep their distance from its top, both come back when the window
// does, and a tap lands on a kept button where it is drawn.
#include "app/visible_area_layout.h"
#include "screens/Level_screen.h"

#include "game/support/game_fixture.h"
#include "game/support/launched_game.h"

#include "engine/platform/view.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using stage::Rect;
using stage::Vec2;

const Rect kDesign{0, 0, 768, 1024};
// A 390 x 844 phone's visible area: the design area with 319 units more above and below.
const Rect kTall{0, -319, 768, 1662};

Rect sceneBox(const stage::Node* node) {
    const Rect box = node->getBoundingBox();
    const stage::AffineTransform t = node->getParent()->nodeToWorldTransform();
    const Vec2 a = t.apply({box.minX(), box.minY()});
    const Vec2 b = t.apply({box.maxX(), box.maxY()});
    return {a, {b.x - a.x, b.y - a.y}};
}

bool covers(const Rect& box, const Rect& area) {
    return box.minX() <= area.minX() + 0.01f && box.minY() <= area.minY() + 0.01f &&
           box.maxX() >= area.maxX() - 0.01f && box.maxY() >= area.maxY() - 0.01f;
}

class VisibleAreaLayoutTest : public game::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A screen in the tall layout: squeezed to 0.8 about its middle.
        layer = stage::Layer::create();
        layer->setScaleY(0.8f);
        background = sprite(768, 1280, {384, 512});
        dimmer = sprite(768, 1024, {384, 512});
        dimmer->setScale(1.4f);
        home = sprite(100, 100, {71, 1062});
    }

    stage::Sprite* sprite(int width, int height, Vec2 at) {
        stage::Sprite* s =
            stage::Sprite::createWithTexture(addPicture("p" + std::to_string(++m_pictures), width, height));
        s->setPosition(at);
        layer->addChild(s);
        return s;
    }

    stage::Layer* layer = nullptr;
    stage::Sprite* background = nullptr;
    stage::Sprite* dimmer = nullptr;
    stage::Sprite* home = nullptr;

private:
    int m_pictures = 0;
};

TEST_F(VisibleAreaLayoutTest, CoversGrowWithoutChangingShapeAndTopNodesKeepTheirDistance) {
    VisibleAreaLayout layout;
    layout.cover({background, dimmer});
    layout.pinToTop({home});
    const Vec2 homeAt = home->convertToWorldSpace({50, 50});

    layout.apply(kDesign, kTall);
    for (const stage::Sprite* cover : {background, dimmer}) {
        EXPECT_TRUE(covers(sceneBox(cover), kTall));
        // Grown just enough: its height is the visible height.
        EXPECT_NEAR(sceneBox(cover).size.height, kTall.size.height, 0.5f);
        EXPECT_EQ(cover->getPosition(), Vec2(384, 512));
    }
    EXPECT_FLOAT_EQ(background->getScaleX(), background->getScaleY());
    EXPECT_FLOAT_EQ(dimmer->getScaleX(), dimmer->getScaleY());
    const Vec2 shifted = home->convertToWorldSpace({50, 50});
    EXPECT_NEAR(shifted.x, homeAt.x, 0.01f);
    EXPECT_NEAR(shifted.y, homeAt.y + 319.0f, 0.01f);

    // Laid out again for the same area, nothing moves; for the design area, all is as it was built.
    layout.apply(kDesign, kTall);
    EXPECT_NEAR(home->convertToWorldSpace({50, 50}).y, homeAt.y + 319.0f, 0.01f);
    EXPECT_NEAR(sceneBox(background).size.height, kTall.size.height, 0.5f);
    layout.apply(kDesign, kDesign);
    EXPECT_NEAR(background->getScaleX(), 1.0f, 1e-5f);
    EXPECT_NEAR(dimmer->getScaleY(), 1.4f, 1e-5f);
    EXPECT_NEAR(home->getPosition().y, 1062.0f, 0.01f);
}

TEST_F(VisibleAreaLayoutTest, WhatTheGameChangesMeanwhileIsKept) {
    VisibleAreaLayout layout;
    layout.cover({dimmer});
    layout.pinToTop({home});
    layout.apply(kDesign, kTall);

    // The game moves the button along the top and shows the dimmer at a scale of its own.
    home->setPositionX(200.0f);
    dimmer->setScale(0.0f);
    layout.apply(kDesign, kDesign);
    EXPECT_EQ(home->getPosition(), Vec2(200, 1062));
    EXPECT_EQ(dimmer->getScaleX(), 0.0f);
    dimmer->setScale(2.0f);
    layout.apply(kDesign, kTall);
    EXPECT_TRUE(covers(sceneBox(dimmer), kTall));
    EXPECT_FLOAT_EQ(dimmer->getScaleX(), dimmer->getScaleY());
}

TEST_F(VisibleAreaLayoutTest, ABoxThatStopsShortOfTheMiddleIsNoCover) {
    stage::Sprite* side = sprite(100, 1024, {50, 512});
    VisibleAreaLayout layout;
    layout.cover({side});
    layout.apply(kDesign, kTall);
    EXPECT_EQ(side->getScaleX(), 1.0f);
    EXPECT_EQ(side->getPosition(), Vec2(50, 512));
}

TEST_F(VisibleAreaLayoutTest, ACoverShownLaterGrowsThenAndFollowsTheAreaWhileUp) {
    const Rect taller{0, -400, 768, 1824};
    VisibleAreaLayout layout;
    dimmer->setScale(0.0f);
    layout.cover({dimmer});
    layout.apply(kDesign, kTall);
    EXPECT_EQ(dimmer->getScaleX(), 0.0f);

    // Brought up, and laid out once more (a second cover() of it adds nothing).
    dimmer->setScale(1.6f);
    layout.cover({dimmer});
    layout.apply(kDesign, kTall);
    EXPECT_NEAR(sceneBox(dimmer).size.height, kTall.size.height, 0.5f);
    layout.apply(kDesign, taller);
    EXPECT_NEAR(sceneBox(dimmer).size.height, taller.size.height, 0.5f);
    layout.apply(kDesign, kDesign);
    EXPECT_NEAR(dimmer->getScaleX(), 1.6f, 1e-5f);
}

class TallWindowTap : public game::test::LaunchedGame {};

// The salon hub on a 390 x 844 window: its home button, kept at the top, is drawn 319 units above its
// place in the design area, and a finger there (in window pixels) takes the hub home.
TEST_F(TallWindowTap, AButtonKeptAtTheTopTakesTheTapWhereItIsDrawn) {
    director().view()->setFit(stage::View::Fit::Extend);
    director().setFrameSize({390, 844});
    director().replaceScene(Level_screen::createScene());
    m_loop->frames(60);
    const stage::Sprite* home = nullptr;
    for (const auto& child : director().runningScene()->getChildren().front()->getChildren())
        if (auto* s = dynamic_cast<const stage::Sprite*>(child.get()); s && s->getImageName() == "home.png")
            home = s;
    ASSERT_TRUE(home);
    const stage::Size size = home->getContentSize();
    const Vec2 drawn = home->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    // Above the design area's top, inside the window.
    ASSERT_GT(drawn.y, 1024.0f);
    ASSERT_LT(drawn.y, director().visibleOrigin().y + director().visibleSize().height);

    // As a backend hands a finger on: the window pixel through the view.
    const stage::View& view = *director().view();
    const Vec2 at = view.windowToDesign(view.designToWindow(drawn));
    director().queueTouch(stage::TouchPhase::Began, 1, at);
    m_loop->frames(1);
    director().queueTouch(stage::TouchPhase::Ended, 1, at);
    m_loop->frames(120);
    EXPECT_EQ(director().lastEnteredSceneName(), "Main_Screen");
}

} // namespace
