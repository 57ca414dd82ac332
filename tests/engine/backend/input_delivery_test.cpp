/*
 * Pushes window, touch and key events through deliverInput() and checks what listeners on a
 * running scene hear. Touches and keys wait until loop->frames(1) runs a frame, so the tests
 * deliver first, run one frame and then compare the recorded lists. Positions given as touch() are
 * window pixels and get converted, while designTouch() positions are design units already. The
 * return value tells whether the loop should go on.
 */
#include "engine/backend/input_delivery.h"

#include "engine/core/event_listener_key.h"
#include "engine/core/event_listener_touch.h"
#include "engine/platform/input_event.h"
#include "engine/platform/view.h"
#include "engine/support/stage_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using stage::Director;
using stage::InputEvent;
using stage::TouchPhase;
using stage::Vec2;

// A window of half the design size: one window pixel is two design units, y downwards.
class InputDelivery : public stage::test::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Director::shared().setView(std::make_unique<stage::View>("Quillmere", stage::Size{384, 512}));
        stage::Scene* scene = stage::Scene::create();
        Director::shared().runWithScene(scene);
        stage::EventListenerTouch* touches = stage::EventListenerTouch::create();
        touches->onTouchBegan = [this](stage::Touch* touch) {
            // Places and order are recorded apart: began holds the converted points, heard the
            // phase and finger id of each touch call in turn.
            began.push_back(touch->location());
            heard.push_back("down " + std::to_string(touch->id()));
            return true;
        };
        touches->onTouchMoved = [this](stage::Touch* touch) {
            heard.push_back("move " + std::to_string(touch->id()));
        };
        touches->onTouchEnded = [this](stage::Touch* touch) {
            heard.push_back("up " + std::to_string(touch->id()));
        };
        touches->onTouchCancelled = [this](stage::Touch* touch) {
            heard.push_back("cancel " + std::to_string(touch->id()));
        };
        stage::EventDispatcher::shared().addListener(touches, scene);
        stage::EventListenerKey* keys = stage::EventListenerKey::create();
        keys->onKeyPressed = [this](stage::KeyCode code) { pressed.push_back(code); };
        stage::EventDispatcher::shared().addListener(keys, scene);
    }

    std::vector<Vec2> began;
    std::vector<std::string> heard;
    std::vector<stage::KeyCode> pressed;
};

TEST_F(InputDelivery, TouchesReachTheListenersWithTheNextFrameInDesignUnits) {
    EXPECT_TRUE(stage::deliverInput(InputEvent::touch(TouchPhase::Began, 0, {100, 412}), nullptr));
    // Finger 0 has to lift before finger 1 begins, or the touch of finger 1 would be dropped.
    EXPECT_TRUE(stage::deliverInput(InputEvent::touch(TouchPhase::Ended, 0, {100, 412}), nullptr));
    EXPECT_TRUE(stage::deliverInput(InputEvent::designTouch(TouchPhase::Began, 1, {300, 700}), nullptr));
    EXPECT_TRUE(stage::deliverInput(InputEvent::keyEvent(stage::KeyCode::Back, true), nullptr));
    EXPECT_TRUE(began.empty());

    loop->frames(1);
    // With a scale of 2 and y turned upwards, window (100, 412) becomes x = 100 * 2 = 200 and y =
    // (512 - 412) * 2 = 200. The design touch keeps its (300, 700).
    EXPECT_EQ(began, (std::vector<Vec2>{{200, 200}, {300, 700}}));
    EXPECT_EQ(pressed, (std::vector<stage::KeyCode>{stage::KeyCode::Back}));
}

TEST_F(InputDelivery, WhileOneFingerIsDownTheOthersAreIgnoredUntilItLifts) {
    auto touch = [](TouchPhase phase, int id) {
        // A dropped touch returns true as well: the result means "keep running", not "somebody
        // used it".
        EXPECT_TRUE(stage::deliverInput(InputEvent::designTouch(phase, id, {300, 700}), nullptr));
    };
    // A second finger comes and goes during the first one's drag; a move of it is dropped too.
    touch(TouchPhase::Began, 1);
    touch(TouchPhase::Began, 2);
    touch(TouchPhase::Moved, 1);
    touch(TouchPhase::Moved, 2);
    // The lift of an ignored finger is dropped too and must not release finger 1, whose next move
    // is still heard.
    touch(TouchPhase::Ended, 2);
    touch(TouchPhase::Moved, 1);
    loop->frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"down 1", "move 1", "move 1"}));
    heard.clear();

    // Once the first lifts (or is cancelled), any finger may begin.
    for (TouchPhase end : {TouchPhase::Ended, TouchPhase::Cancelled}) {
        // In the first round finger 1 is still down from the part above. Its new Began is heard
        // all the same, since the finger that holds the input is not shut out by itself.
        touch(TouchPhase::Began, 1);
        touch(end, 1);
        touch(TouchPhase::Began, 2);
        touch(TouchPhase::Ended, 2);
    }
    loop->frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"down 1", "up 1", "down 2", "up 2", "down 1", "cancel 1",
                                               "down 2", "up 2"}));
}

TEST_F(InputDelivery, AResizeRestretchesTheViewAndQuitAsksTheLoopToEnd) {
    EXPECT_TRUE(stage::deliverInput(InputEvent::resize({768, 1024}), nullptr));
    // The new scale holds at once, with no frame run in between, so the touch that follows is
    // already converted with it.
    EXPECT_FLOAT_EQ(Director::shared().view()->scaleX(), 1.0f);
    EXPECT_TRUE(stage::deliverInput(InputEvent::touch(TouchPhase::Began, 0, {100, 412}), nullptr));
    EXPECT_FALSE(stage::deliverInput(InputEvent::lifecycle(InputEvent::Kind::Quit), nullptr));

    loop->frames(1);
    // At scale 1 only y is turned: 1024 - 412 = 612. The touch was delivered before Quit and still
    // reaches the listener with the next frame.
    EXPECT_EQ(began, (std::vector<Vec2>{{100, 612}}));
}

} // namespace
