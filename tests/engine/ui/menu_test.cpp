/*
 * Drives a menu of two overlapping items with simulated touches and checks who reacts: an item's
 * callback, the screen layer underneath, or nobody. Item callbacks and the screen's own touch
 * listener write to one journal, so a single comparison shows both what fired and what was held
 * back. Touches are queued on the loop and checked after a frame has run. Pause alone covers x 150
 * to 200, both items cover 200 to 250, and resume alone covers 250 to 300, so the x of a touch
 * picks the item.
 */
#include "engine/ui/menu.h"

#include "engine/core/event_listener_touch.h"
#include "engine/core/transition_fade.h"
#include "engine/support/stage_fixture.h"
#include "engine/ui/menu_item_image.h"

#include <algorithm>

namespace {

using stage::Layer;
using stage::Menu;
using stage::MenuItemImage;
using stage::Vec2;
using stage::test::Journal;

// A screen layer that journals the touches reaching it, with one menu of two items on it:
// "pause" (100 x 50 at (200, 300)) and "resume" above it at z 1 (100 x 50 at (250, 300)).
class MenuTest : public stage::test::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        normal = stage::test::addPicture("item.png", 100, 50);
        pressed = stage::test::addPicture("item_pressed.png", 120, 60);
        stage::Scene* scene = stage::Scene::create();
        screen = Layer::create();
        scene->addChild(screen);
        director().runWithScene(scene);

        auto* listener = stage::EventListenerTouch::create();
        // Returning true claims the touch, and only a claimed touch brings its end to this
        // listener. A touch that gets past the menu therefore leaves two entries, "screen down"
        // and "screen up".
        listener->onTouchBegan = [this](stage::Touch*) {
            journal.push_back("screen down");
            return true;
        };
        listener->onTouchEnded = [this](stage::Touch*) { journal.push_back("screen up"); };
        dispatcher().addListener(listener, screen);

        pause = item(1000, {200, 300});
        resume = item(1001, {250, 300});
        menu = Menu::create({pause});
        menu->addChild(resume, 1);
        // With the menu at the origin, item positions are also positions in the screen layer, so
        // the touch points in the tests can be compared with them directly.
        menu->setPosition(0, 0);
        screen->addChild(menu, 100);
    }
    void TearDown() override {
        StageTest::TearDown();
        // The texture cache is shared, so the pictures added in SetUp are taken out by name
        // instead of being left for the next test.
        stage::TextureCache::shared().remove("item.png");
        stage::TextureCache::shared().remove("item_pressed.png");
    }

    MenuItemImage* item(int tag, Vec2 at) {
        MenuItemImage* made =
            MenuItemImage::create("item.png", "item_pressed.png", [this](MenuItemImage* sender) {
                // The tag goes into the entry because both items share this callback: 1000 stands
                // for pause and 1001 for resume.
                journal.push_back("item " + std::to_string(sender->getTag()));
            });
        made->setTag(tag);
        made->setPosition(at);
        return made;
    }

    // What this frame drew: the picture of the item below (in pieces where the item above hides part
    // of it), then the item above's.
    std::vector<stage::Texture*> picturesDrawn() const {
        std::vector<stage::Texture*> pictures = renderer.textures;
        // Keeps the first and the last entry when all before the last are the same picture:
        // {pressed, pressed, normal} becomes {pressed, normal}. A mixed run is returned whole, so
        // an unexpected picture still fails the comparison.
        if (pictures.size() > 2 && std::all_of(pictures.begin(), pictures.end() - 1,
                                               [&](stage::Texture* t) { return t == pictures[0]; }))
            pictures.erase(pictures.begin() + 1, pictures.end() - 1);
        return pictures;
    }

    void tapAndSettle(Vec2 at) {
        loop->tap(at);
        loop->frames(1);
    }

public:
    // Public because the arrange lambdas of the miss cases are written outside the class and reach
    // these members through a MenuTest reference.
    stage::Texture* normal = nullptr;
    stage::Texture* pressed = nullptr;
    Layer* screen = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* pause = nullptr;
    MenuItemImage* resume = nullptr;
};

TEST_F(MenuTest, ATapOnAnItemFiresOnReleaseAndNeverReachesTheScreenBelow) {
    loop->touchDown({160, 300});
    loop->frames(1);
    EXPECT_TRUE(pause->isSelected());
    // An empty journal here shows two things: the callback waits for the release, and the screen
    // was not told of the press.
    EXPECT_TRUE(journal.empty());
    // Pressed: the selected picture is drawn in the item's place.
    EXPECT_EQ(picturesDrawn(), (std::vector<stage::Texture*>{pressed, normal}));

    loop->touchUp({160, 300});
    loop->frames(1);
    EXPECT_FALSE(pause->isSelected());
    EXPECT_EQ(journal, (Journal{"item 1000"}));
    EXPECT_EQ(picturesDrawn(), (std::vector<stage::Texture*>{normal, normal}));
}

// At x 240 the touch is inside pause (150 to 250) and resume (200 to 300); the higher z of resume
// decides.
TEST_F(MenuTest, WhereItemsOverlapTheOneDrawnOnTopIsPressed) {
    tapAndSettle({240, 300});
    EXPECT_EQ(journal, (Journal{"item 1001"}));
}

struct MissCase {
    // Becomes the test's name suffix, so it must be unique and made of letters and digits only, as
    // GoogleTest requires.
    const char* name;
    // Runs after SetUp and before the tap, changing one thing about the standard menu.
    std::function<void(MenuTest&)> arrange;
    Vec2 at;
};

class MenuMiss : public MenuTest, public testing::WithParamInterface<MissCase> {};

// Both screen entries are needed: they show that the menu took neither the press nor the release.
// In the HiddenScreen case the plain listener still journals, since it does not look at
// visibility, while the menu has to respect a hidden ancestor.
TEST_P(MenuMiss, AMenuClaimsOnlyATouchOnAnEnabledShownItem) {
    GetParam().arrange(*this);
    tapAndSettle(GetParam().at);
    EXPECT_EQ(journal, (Journal{"screen down", "screen up"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuMiss,
    testing::Values(
        MissCase{"OffEveryItem", [](MenuTest&) {}, {600, 600}},
        MissCase{"DisabledItem", [](MenuTest& test) { test.pause->setEnabled(false); }, {160, 300}},
        MissCase{"HiddenItem", [](MenuTest& test) { test.pause->setVisible(false); }, {160, 300}},
        MissCase{"HiddenMenu", [](MenuTest& test) { test.menu->setVisible(false); }, {160, 300}},
        MissCase{"HiddenScreen", [](MenuTest& test) { test.screen->setVisible(false); }, {160, 300}},
        MissCase{"DisabledMenu", [](MenuTest& test) { test.menu->setEnabled(false); }, {160, 300}},
        // A backdrop item parked at scale 0 covers no area, not even its own centre.
        MissCase{"ScaledToNothing",
                 [](MenuTest& test) {
                     test.pause->setScale(0);
                     // The touch at (200, 300) is on the left edge of resume, so that item is
                     // taken away to leave pause as the only candidate.
                     test.resume->removeFromParent();
                 },
                 {200, 300}},
        // Nor anywhere else: a squashed transform has no inverse to find a point on the item with.
        MissCase{"ScaledToNothingNearTheOrigin", [](MenuTest& test) { test.pause->setScale(0); }, {50, 25}}),
    [](const testing::TestParamInfo<MissCase>& param) { return std::string(param.param.name); });

TEST_F(MenuTest, TheCallbackFiresOnlyWhenTheFingerIsLiftedOverThePressedItem) {
    loop->touchDown({160, 300});
    loop->touchMove({600, 600});
    loop->frames(1);
    EXPECT_FALSE(pause->isSelected());
    // Sliding onto the other item does not select it either.
    loop->touchMove({290, 300});
    loop->frames(1);
    EXPECT_FALSE(resume->isSelected());
    // Lifted over resume, yet nothing is journaled: the touch belongs to the item it began on, and
    // the menu's claim also keeps the release from the screen.
    loop->touchUp({290, 300});
    loop->frames(1);
    EXPECT_TRUE(journal.empty());

    loop->touchDown({160, 300});
    loop->touchMove({600, 600});
    // Coming back over pause within the same touch selects it again, so leaving the item does not
    // cancel the press for good.
    loop->touchMove({170, 310});
    loop->frames(1);
    EXPECT_TRUE(pause->isSelected());
    loop->touchUp({170, 310});
    loop->frames(1);
    EXPECT_EQ(journal, (Journal{"item 1000"}));
}

// Resume can only be reached by a tap made while the director is paused, so touch handling must
// not depend on the director running.
TEST_F(MenuTest, MenusWorkWhileTheDirectorIsPaused) {
    pause->setCallback([this](MenuItemImage*) {
        journal.push_back("paused");
        director().pause();
    });
    resume->setCallback([this](MenuItemImage*) {
        journal.push_back("resumed");
        director().resume();
    });
    tapAndSettle({160, 300});
    EXPECT_TRUE(director().isPaused());
    tapAndSettle({290, 300});
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(journal, (Journal{"paused", "resumed"}));
}

TEST_F(MenuTest, ItemsInASqueezedLayerAreHitWhereTheyAreDrawn) {
    // Squeezed to 0.8 about the centre: layer y 300 is drawn at 512 + 0.8 (300 - 512) = 342.4.
    screen->setScaleY(0.8f);
    // Screen y 342 maps back to 512 + (342 - 512) / 0.8 = 299.5 in the layer, within the item's
    // 275 to 325.
    tapAndSettle({160, 342});
    EXPECT_EQ(journal, (Journal{"item 1000"}));
    journal.clear();
    // Layer y 330 (the item's top edge at 325 is below it) is drawn at 366.4: a miss.
    tapAndSettle({160, 366});
    EXPECT_EQ(journal, (Journal{"screen down", "screen up"}));
}

TEST_F(MenuTest, ACallbackMayRemoveItsMenuAndReplaceTheScene) {
    pause->setCallback([this](MenuItemImage* sender) {
        journal.push_back("leaving");
        dispatcher().setEnabled(false);
        // Takes the menu out of the tree while its own item's callback is still running, so the
        // menu's code must cope with that once the callback returns.
        sender->getParent()->removeFromParent();
        director().replaceScene(stage::TransitionFade::create(1.0f, stage::Scene::create()));
    });
    tapAndSettle({160, 300});
    loop->frames(61);
    EXPECT_EQ(journal, (Journal{"leaving"}));
    // The test never switches the dispatcher on again, so this must have been done by the scene
    // change. The listener count of zero shows that the old scene's listeners went with it.
    EXPECT_TRUE(dispatcher().isEnabled());
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

TEST_F(MenuTest, ATouchWhoseEndWasLostDoesNotKeepTheMenuBusy) {
    loop->touchDown({160, 300});
    loop->frames(1);
    dispatcher().setEnabled(false);
    // The dispatcher is off, so this release reaches nobody and the menu is left with a press that
    // never ended.
    loop->touchUp({160, 300});
    loop->frames(1);
    dispatcher().setEnabled(true);
    EXPECT_TRUE(journal.empty());

    // A menu still holding on to the lost touch would ignore this tap; instead resume fires and
    // pause is no longer selected.
    tapAndSettle({290, 300});
    EXPECT_FALSE(pause->isSelected());
    EXPECT_EQ(journal, (Journal{"item 1001"}));
}

} // namespace
