/*
 * Drives a button with scripted touches and checks one journal that both the button's callback and
 * the screen beneath it append to. Sharing the list lets a test compare the order of what was
 * heard, and a missing "screen down" shows that the button kept the touch to itself. The fixture
 * builds the scene and the screen's listener first, then lays the button above them. Tests send
 * touches through the loop and run a frame before they look at the highlight or the drawn
 * textures.
 */
#include "engine/ui/button.h"

#include "engine/core/event_listener_touch.h"
#include "engine/support/stage_fixture.h"

namespace {

using stage::Button;
using stage::Vec2;
using stage::test::Journal;

const char* nameOf(Button::TouchEventType type) {
    switch (type) {
    case Button::TouchEventType::Began:
        return "began";
    case Button::TouchEventType::Moved:
        return "moved";
    case Button::TouchEventType::Ended:
        return "ended";
    case Button::TouchEventType::Canceled:
        return "canceled";
    }
    return "?";
}

// A screen that journals the touches reaching it, and a 100 x 80 button centred at (400, 500) on it.
class ButtonTest : public stage::test::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        normal = stage::test::addPicture("button.png", 100, 80);
        pressed = stage::test::addPicture("button_pressed.png", 100, 80);
        stage::Scene* scene = stage::Scene::create();
        screen = stage::Layer::create();
        scene->addChild(screen);
        director().runWithScene(scene);
        // Only the start of a touch is journalled for the screen, so a whole tap that reaches it
        // adds one entry, not two.
        auto* listener = stage::EventListenerTouch::create();
        listener->onTouchBegan = [this](stage::Touch*) {
            journal.push_back("screen down");
            return true;
        };
        dispatcher().addListener(listener, screen);

        button = Button::create("button.png", "button_pressed.png");
        button->setPosition(400, 500);
        button->addTouchEventListener(
            [this](Button* sender, Button::TouchEventType type) { journal.push_back(nameOf(type)); });
        screen->addChild(button, 20);
    }
    void TearDown() override {
        StageTest::TearDown();
        stage::TextureCache::shared().remove("button.png");
        stage::TextureCache::shared().remove("button_pressed.png");
    }

    stage::Texture* normal = nullptr;
    stage::Texture* pressed = nullptr;
    stage::Layer* screen = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonTest, APressShowsThePressedPictureAndALiftOverTheButtonEnds) {
    loop->touchDown({400, 500});
    loop->frames(1);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(renderer.textures, (std::vector<stage::Texture*>{pressed}));

    // (440, 530) is still inside 350..450 x 460..540, so the lift counts as over the button.
    loop->touchMove({440, 530});
    loop->touchUp({440, 530});
    loop->frames(1);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(renderer.textures, (std::vector<stage::Texture*>{normal}));
    // Swallowed: the screen below never heard of it.
    EXPECT_EQ(journal, (Journal{"began", "moved", "ended"}));
}

TEST_F(ButtonTest, LiftingTheFingerElsewhereOrACancelGivesCanceled) {
    loop->touchDown({400, 500});
    loop->touchMove({700, 900});
    loop->frames(1);
    EXPECT_FALSE(button->isHighlighted());
    loop->touchMove({360, 470});
    loop->frames(1);
    EXPECT_TRUE(button->isHighlighted());
    // Leaving again before the lift is what turns the end into "canceled"; having been back inside
    // a moment earlier does not count.
    loop->touchMove({700, 900});
    loop->touchUp({700, 900});
    loop->touchDown({400, 500});
    loop->touchCancel({400, 500});
    loop->frames(1);

    EXPECT_EQ(journal, (Journal{"began", "moved", "moved", "moved", "canceled", "began", "canceled"}));
}

TEST_F(ButtonTest, ADisabledOrHiddenButtonLetsTheTouchThroughAndItsEdgesCount) {
    button->setEnabled(false);
    // No frame runs before setEnabled(true), so this relies on the touch being delivered within
    // tap itself.
    loop->tap({400, 500});
    button->setEnabled(true);
    button->setVisible(false);
    loop->tap({400, 500});
    button->setVisible(true);
    // The box is 350..450 x 460..540; its corner counts as on it, a hair beyond does not.
    loop->tap({350, 460});
    loop->tap({349.5f, 460});
    loop->frames(1);

    EXPECT_EQ(journal, (Journal{"screen down", "screen down", "began", "ended", "screen down"}));
}

TEST_F(ButtonTest, WithoutSwallowingTheScreenBelowGetsTheTouchToo) {
    button->setSwallowTouches(false);
    EXPECT_FALSE(button->isSwallowTouches());
    loop->tap({400, 500});
    loop->frames(1);
    // The button hears the touch before the screen because it lies above it.
    EXPECT_EQ(journal, (Journal{"began", "screen down", "ended"}));
}

TEST_F(ButtonTest, ACallbackMayRemoveTheButton) {
    button->addTouchEventListener([this](Button* sender, Button::TouchEventType type) {
        journal.push_back(nameOf(type));
        // Runs on "began", in the middle of the tap, so the lift finds no button and "ended" is
        // not journalled.
        sender->removeFromParent();
    });
    loop->tap({400, 500});
    loop->frames(2);
    EXPECT_EQ(journal, (Journal{"began"}));
    // The one left belongs to the screen; the button's own went with it.
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
}

} // namespace
