/*
 * Checks the shared sound and motion helpers by their visible results: a node's scale, position
 * and picture, the layer's children, and the log of sound events. Each test builds its nodes in
 * one layer of a running scene, calls a helper, then moves time on with the loop and compares
 * values at chosen moments. Tests that read sounds set a mark in the event log first, so that only
 * what the helper caused is compared. Random choices are checked by seeding the generator, drawing
 * the expected list, and seeding it again before the real calls.
 */
#include "app/shared_effects.h"

#include "game/support/game_fixture.h"

#include "engine/action/actions.h"
#include "engine/platform/random.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using game::test::GameTest;
using stage::Vec2;

// The order and the count matter: the small burst test picks the expected line with arc4random() %
// 6 as an index here. The names are compared with the logged file names letter by letter, so their
// spelling has to stay as it is.
const std::vector<std::string> kVoiceLines = {"well done.mp3", "verry good.mp3", "Osm.mp3",
                                              "Nice.mp3",      "Good Job.mp3",   "fantastic.mp3"};

class SharedEffectsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        addSounds({"tap sound.mp3", "Tap Button SFX.mp3", "particlephasecomplete.mp3", "particle 1.mp3",
                   "loop.mp3"});
        addSounds(kVoiceLines);
        layer = stage::Layer::create();
        stage::Scene* scene = stage::Scene::create();
        scene->addChild(layer);
        director().runWithScene(scene);
    }

    // Registers the picture as 40 by 20 before creating the sprite from it, and leaves the sprite
    // at the origin with scale one. Tests work out boxes and distances from these values.
    stage::Sprite* sprite(const std::string& picture = "a.png") {
        addPicture(picture, 40, 20);
        stage::Sprite* s = stage::Sprite::create(picture);
        layer->addChild(s);
        return s;
    }

    static bool isVoiceLine(const std::string& file) {
        return std::find(kVoiceLines.begin(), kVoiceLines.end(), file) != kVoiceLines.end();
    }

    // Set in SetUp and held by the running scene as its child; this raw pointer only borrows it.
    stage::Layer* layer = nullptr;
};

TEST_F(SharedEffectsTest, CreateSpriteAddsAPlacedScaledSprite) {
    addPicture("thing.png", 30, 10);
    stage::Sprite* made = createSprite(layer, "thing.png", {100, 200}, 7, 0.5f, 2.0f);
    ASSERT_EQ(made->getParent(), layer);
    EXPECT_EQ(made->getLocalZOrder(), 7);
    EXPECT_EQ(made->getPosition(), Vec2(100, 200));
    EXPECT_EQ(made->getScaleX(), 0.5f);
    EXPECT_EQ(made->getScaleY(), 2.0f);
    EXPECT_EQ(made->getImageName(), "thing.png");
    // The 30 by 10 picture scaled by 0.5 and 2 becomes 15 by 20. Centred on (100, 200), its lower
    // left corner is at 100 - 7.5 = 92.5 and 200 - 10 = 190.
    EXPECT_EQ(made->getBoundingBox(), stage::Rect(92.5f, 190.0f, 15.0f, 20.0f));
}

TEST_F(SharedEffectsTest, SoundsPlayOnceEachWhateverTheMusicSwitch) {
    Music = false;
    events().mark();
    TapSound();
    tap_Sound();
    playSound("loop.mp3");
    EXPECT_EQ(soundsSinceMark(),
              (std::vector<std::string>{"tap sound.mp3", "Tap Button SFX.mp3", "loop.mp3"}));
    // Despite its name, loop.mp3 is also started as a one-shot sound here, so every logged sound
    // must say false.
    for (const stage::Event& e : events().events()) {
        if (e.kind == "sound") {
            EXPECT_EQ(e.field("loop")->text(), "false");
        }
    }
    EXPECT_TRUE(audio.playingEffects().empty());
}

TEST_F(SharedEffectsTest, TapEffectStopsAPulseAndEndsAtScaleOne) {
    stage::Sprite* button = sprite();
    Scale_Effect(button);
    // A tenth of a second is partway up the pulse, so there is a changed scale and a live action
    // for TapEffect to replace.
    loop->wait(0.1);
    EXPECT_GT(button->getScale(), 1.0f);

    TapEffect(button);
    loop->wait(0.2);
    EXPECT_NEAR(button->getScale(), 1.1f, 1e-4f);
    loop->wait(0.2);
    EXPECT_NEAR(button->getScale(), 1.0f, 1e-4f);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
    // A pulse cycle takes 0.4 seconds, so one that started over here would be two and a half
    // cycles on after a second, at its 1.1 peak, and the check would fail.
    loop->wait(1.0);
    EXPECT_NEAR(button->getScale(), 1.0f, 1e-4f);
}

TEST_F(SharedEffectsTest, ScaleEffectPulsesForeverAndReplacesOtherActions) {
    stage::Sprite* node = sprite();
    node->runAction(stage::MoveBy::create(10.0f, {100, 0}));
    Scale_Effect(node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    for (int cycle = 0; cycle < 5; ++cycle) {
        loop->wait(0.2);
        EXPECT_NEAR(node->getScale(), 1.1f, 1e-3f) << cycle;
        loop->wait(0.2);
        EXPECT_NEAR(node->getScale(), 1.0f, 1e-3f) << cycle;
    }
    // The five cycles take 2 seconds, in which the move, at 10 units a second, would have reached
    // 20. Zero shows that it was dropped before its first step.
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(SharedEffectsTest, JellyEffectSquashesAfterItsDelayAndEndsAtScaleOne) {
    struct Step {
        double at;
        float x, y;
    };
    for (int delay : {0, 2}) {
        SCOPED_TRACE(delay);
        stage::Sprite* node = sprite();
        // Keeps the node's other actions.
        node->runAction(stage::MoveBy::create(5.0f, {50, 0}));
        Jelly_Effect(node, delay);
        // Times count from the end of the delay, not from the call. The stretch goes to the height
        // first, then to the width, then back to one.
        const std::array<Step, 4> steps = {
            {{0.0, 1.0f, 1.0f}, {0.3, 1.0f, 1.3f}, {0.6, 1.3f, 1.0f}, {0.9, 1.0f, 1.0f}}};
        double now = 0.0;
        loop->wait(delay);
        for (const Step& step : steps) {
            // Waits only for the gap since the last step, since the times in the table are running
            // totals.
            loop->wait(step.at - now);
            now = step.at;
            EXPECT_NEAR(node->getScaleX(), step.x, 1e-3f) << step.at;
            EXPECT_NEAR(node->getScaleY(), step.y, 1e-3f) << step.at;
        }
        // The one action left is the 5 second move: even with the delay of 2, only 2.9 seconds
        // have passed.
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    }
}

TEST_F(SharedEffectsTest, MoveDownEffectSlidesTheNewLookInAndDropsTheOld) {
    stage::Sprite* cap = sprite("old cap.png");
    cap->setPosition(300, 400);
    cap->setLocalZOrder(3);
    addPicture("new cap.png", 60, 30);
    Move_Down_Effect(layer, cap, "new cap.png", {300, 900});

    ASSERT_EQ(layer->getChildrenCount(), 2u);
    stage::Sprite* copy = nullptr;
    // With exactly two children, the one that is not the cap is the copy carrying the old look.
    // The count checked above is what makes the static_cast sound.
    for (const auto& child : layer->getChildren())
        if (child.get() != cap)
            copy = static_cast<stage::Sprite*>(child.get());
    ASSERT_NE(copy, nullptr);
    // Kept alive here so its removal can be seen.
    stage::RefPtr<stage::Sprite> keep(copy);
    EXPECT_EQ(copy->getTexture()->name(), "old cap.png");
    EXPECT_EQ(copy->getLocalZOrder(), 3);
    EXPECT_EQ(copy->getPosition(), Vec2(300, 400));
    // The cap itself takes the new picture at once and jumps to the given start point, while the
    // copy stands in at its old place.
    EXPECT_EQ(cap->getImageName(), "new cap.png");
    EXPECT_EQ(cap->getContentSize(), stage::Size(60, 30));
    EXPECT_EQ(cap->getPosition(), Vec2(300, 900));

    events().mark();
    loop->wait(0.5);
    // The burst starts at the sprite's old position as the new look arrives.
    EXPECT_EQ(cap->getPosition(), Vec2(300, 400));
    EXPECT_EQ(copy->getLocalZOrder(), 10);
    stage::ParticleSystem* burst = nullptr;
    for (const auto& child : layer->getChildren())
        if (auto* p = dynamic_cast<stage::ParticleSystem*>(child.get()))
            burst = p;
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getFileName(), "New_Event_Complete.plist");
    EXPECT_EQ(burst->getPosition(), Vec2(300, 400));
    EXPECT_NE(events().find("sound", {"particle 1.mp3"}), nullptr);

    // Now 0.75 seconds after the call, the copy has fallen from 400 to about 250. By 1.05 seconds
    // it has left the layer.
    loop->wait(0.25);
    EXPECT_NEAR(copy->getPositionY(), 250.0f, 1.0f);
    loop->wait(0.3);
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(cap->getPosition(), Vec2(300, 400));
    EXPECT_EQ(cap->getImageName(), "new cap.png");
}

TEST_F(SharedEffectsTest, BigBurstPlaysItsPhaseSoundAndStopsNothing) {
    // A looping sound stays in the playing list, so a stop during the bursts would show both there
    // and in the log. It starts before the mark to stay out of the compared sounds.
    audio.playEffect("loop.mp3", true, 1.0f, 0.0f, 1.0f);
    events().mark();
    for (int i = 0; i < 20; ++i)
        setParticle(layer, {50, 60}, true);
    EXPECT_EQ(events().find("stop-all-sounds"), nullptr);
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>(20, "particlephasecomplete.mp3"));
    EXPECT_EQ(audio.playingEffects().size(), 1u);

    auto* burst = dynamic_cast<stage::ParticleSystem*>(layer->getChildren().back().get());
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getFileName(), "PhaseCompleteParticle.plist");
    EXPECT_EQ(burst->getLocalZOrder(), 1000);
    EXPECT_EQ(burst->getPosition(), Vec2(50, 60));
}

TEST_F(SharedEffectsTest, SmallBurstSpeaksOnEvenDrawsAndNeverOverAnotherVoice) {
    constexpr int kCalls = 200;
    // What the draws say: lrand48 even → arc4random() % 6 picks the line.
    stage::seedRandom(1234);
    std::vector<std::string> expected;
    int voices = 0;
    // Draws in the same order as the helper: one lrand48 per call, and an arc4random only when
    // that was even. One draw more or less would shift all later results. The stop comes first in
    // each round, so an earlier voice is cut before a new one starts.
    for (int i = 0; i < kCalls; ++i) {
        expected.push_back("stop-all-sounds");
        if (stage::lrand48() % 2 == 0) {
            expected.push_back(kVoiceLines[stage::arc4random() % 6]);
            ++voices;
        }
        expected.push_back("particle 1.mp3");
    }
    // More than 60 and fewer than 140 of the 200 calls must speak, so the comparison covers plenty
    // of both cases.
    EXPECT_GT(voices, kCalls * 3 / 10);
    EXPECT_LT(voices, kCalls * 7 / 10);

    // Rewinds the generator so that the helper meets the same draws as the loop above.
    stage::seedRandom(1234);
    events().mark();
    for (int i = 0; i < kCalls; ++i)
        setParticle(layer, {10, 20}, false);
    std::vector<std::string> got = kindsSinceMark({"stop-all-sounds", "sound"});
    EXPECT_EQ(got, expected);

    auto* burst = dynamic_cast<stage::ParticleSystem*>(layer->getChildren().back().get());
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getFileName(), "New_Event_Complete.plist");
    EXPECT_EQ(burst->getLocalZOrder(), 1000);
    EXPECT_EQ(burst->getPosition(), Vec2(10, 20));
}

TEST_F(SharedEffectsTest, FrameAnimationAlternatesTwoPicturesForever) {
    addPicture("blink1.png", 10, 10);
    addPicture("blink2.png", 12, 12);
    stage::Sprite* eyes = sprite("blink1.png");
    Fram_Animiaon(eyes, "blink1.png", "blink2.png");
    loop->frames(1);
    const std::array<const char*, 6> shown = {"blink1.png", "blink2.png", "blink1.png",
                                              "blink2.png", "blink1.png", "blink2.png"};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(eyes->getTexture()->name(), shown[i]) << i;
        loop->wait(0.2);
    }
    // After 1.2 seconds and three rounds of both pictures the single action is still running, so
    // it repeats.
    EXPECT_EQ(eyes->getNumberOfRunningActions(), 1u);
}

TEST_F(SharedEffectsTest, IsObjectIntersectUsesTheBoxInItsParentOrAnUnscaledBoxElsewhere) {
    // A 40 x 20 node at (100, 100) directly in the space: its bounding box, scale and all.
    stage::Sprite* direct = sprite();
    direct->setPosition(100, 100);
    direct->setScale(2.0f);
    struct Case {
        Vec2 point;
        bool inside;
    };
    // Scaled by 2, the box is 80 by 40: x from 60 to 140, y from 80 to 120, edges included. The
    // point (130, 115) is inside only because of the scale; unscaled, the box would end at (120,
    // 110).
    for (const Case& c : std::vector<Case>{{{100, 100}, true},
                                           {{60, 80}, true},
                                           {{140, 120}, true},
                                           {{140.01f, 100}, false},
                                           {{130, 115}, true}}) {
        EXPECT_EQ(isObjectIntersect(c.point, direct, layer), c.inside) << c.point.x << "," << c.point.y;
    }

    // Inside a moved holder: the position is carried over, the scale is not.
    stage::Node* holder = stage::Node::create();
    holder->setPosition(200, 300);
    layer->addChild(holder);
    stage::Sprite* nested = stage::Sprite::createWithTexture(addPicture("n.png", 40, 20));
    nested->setPosition(10, 10);
    nested->setScale(3.0f);
    holder->addChild(nested);
    // The centre is (200 + 10, 300 + 10) = (210, 310), and the box keeps its 40 by 20 size: x from
    // 190 to 230, y from 300 to 320. With the scale of 3 applied, the last two points would be
    // inside.
    for (const Case& c : std::vector<Case>{{{210, 310}, true},
                                           {{190, 300}, true},
                                           {{230, 320}, true},
                                           {{231, 310}, false},
                                           {{210, 321}, false}}) {
        EXPECT_EQ(isObjectIntersect(c.point, nested, layer), c.inside) << c.point.x << "," << c.point.y;
    }
}

} // namespace
