#include "screens/moregame.h"

#include "screens/WebLinks.h"

#include "game/screens/navigation_fixture.h"

#include <gtest/gtest.h>

namespace {

using game::test::NavigationTest;
using stage::Vec2;

// The title screen as the overlay sees it: squeezed, and keeping count of the touches it hears.
class TitleStandIn : public Screen<TitleStandIn> {
public:
    TitleStandIn() : Screen({.style = InputStyle::AllInput}) {}

    bool init() override {
        if (!ScreenLayer::init())
            return false;
        addChild(moregame::create(), 50);
        setScaleY(0.8f);
        return true;
    }

    int heard = 0;

protected:
    bool onTouchBegan(stage::Touch*) override {
        ++heard;
        return true;
    }
};

using MoreGameTest = NavigationTest;

TEST_F(MoreGameTest, IconOpensTheStorePageAndTheTapGoesOnToTheTitle) {
    auto* title = static_cast<TitleStandIn*>(start(TitleStandIn::createScene()));
    loop->frames(1);
    stage::Sprite* button = sprite(title, "moreGame_btn.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPosition(), Vec2(109, 680));

    // The icon sits at (66, 91) of the button, 84 units wide: (109, 691) of the title.
    struct Case {
        Vec2 at;
        bool opens;
    };
    // The 84-unit icon spans x 67 to 151 and y 649 to 733, so (67, 649) is its very corner and
    // still opens. The last two points are on the button's 132 by 160 picture but off the icon.
    for (const Case& c :
         {Case{{109, 691}, true}, Case{{67, 649}, true}, Case{{109, 740}, false}, Case{{60, 620}, false}}) {
        events().mark();
        tapAt(title, c.at);
        loop->frames(1);
        EXPECT_EQ(events().find("url", {MoreGamesStoreUrl}) != nullptr, c.opens) << c.at.x << "," << c.at.y;
        EXPECT_TRUE(soundsSinceMark().empty());
    }
    // All four taps count, including the two that opened the page.
    EXPECT_EQ(title->heard, 4);
}

TEST_F(MoreGameTest, RaysTurnBackwardsOnceEveryTwoSecondsBehindTheButton) {
    stage::Node* title = start(TitleStandIn::createScene());
    stage::Sprite* rays = sprite(title, "moreGame_btnRays.png");
    stage::Sprite* icon = sprite(title, "icon5.png");
    ASSERT_TRUE(rays && icon);
    EXPECT_EQ(rays->getLocalZOrder(), -1);
    EXPECT_EQ(icon->getLocalZOrder(), -1);
    EXPECT_EQ(rays->getPosition(), Vec2(66, 80));
    loop->wait(1.0);
    EXPECT_NEAR(rays->getRotation(), -180.0f, 0.5f);
}

} // namespace
