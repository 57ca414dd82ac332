/*
 * Starts a seeded Didiv Urez game and lets tests play it by tapping, turning the wheel and waiting
 * for the ball. start() builds the scene and finds its nodes by picture, z order and item tag; the
 * helpers use those pointers, so it has to run first. Landings are not read from the ball but
 * counted from the catch and miss sounds in the event log, which also gives their times.
 */
#pragma once

#include "minigames/GameOverPopup.h"
#include "minigames/PlayArea.h"
#include "minigames/didiv_urez_rules.h"

#include "game/minigames/arcade_fixture.h"

#include "engine/core/transition.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include <gtest/gtest.h>

#include <string>

namespace game::test {

// A Didiv Urez game as a player sees it, started at a difficulty with a fixed seed.
class DidivUrezTest : public ArcadeTest {
protected:
    static constexpr unsigned kSeed = 2026;

    void SetUp() override {
        ArcadeTest::SetUp();
        // Seeded before start() creates the scene, so colours drawn while it is built repeat from
        // run to run.
        stage::seedRandom(kSeed);
    }

    // The scene, entered, with its first frame run.
    void start(int difficulty) {
        // These globals are set before createScene(), and the difficulty also names the wheel
        // picture looked up below: 2 gives MainObj_2.png.
        WhichLevel = difficulty;
        ChoiseLevel = 2;
        stage::Scene* scene = PlayArea::createScene();
        director().runWithScene(scene);
        // Relies on the play layer being the scene's first child; the cast itself checks nothing.
        play = static_cast<PlayArea*>(scene->getChildren().at(0).get());
        wheel = sprite(play, "MainObj_" + std::to_string(difficulty) + ".png");
        // Ball and preview share one picture, so z order 1 tells the ball apart. Menus are known
        // by the tag of their first item, where anything but 1000 and 1001 is taken as the
        // backdrop.
        for (const auto& child : play->getChildren()) {
            if (auto* s = dynamic_cast<stage::Sprite*>(child.get());
                s && s->getImageName() == "PlayareaDots.png")
                (s->getLocalZOrder() == 1 ? ball : preview) = s;
            if (auto* menu = dynamic_cast<stage::Menu*>(child.get()))
                if (auto* item = dynamic_cast<stage::MenuItemImage*>(menu->getChildren().at(0).get()))
                    (item->getTag() == 1000   ? pauseItem
                     : item->getTag() == 1001 ? resumeItem
                                              : backdrop) = item;
        }
        home = sprite(play, "HomeBtn.png");
        // A failed check here leaves start() but not the test that called it.
        ASSERT_NE(wheel, nullptr);
        ASSERT_NE(ball, nullptr);
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(pauseItem, nullptr);
        loop->frames(1);
    }

    // A point of the play layer's own (unsqueezed) coordinates, tapped.
    void tapAt(stage::Vec2 point) {
        loop->tap(play->convertToWorldSpace(point));
        loop->frames(1);
    }
    // The two points lie on either side of the middle at x = 384.
    void tapLeft() { tapAt({200, 400}); }
    void tapRight() { tapAt({600, 400}); }

    // Looks the tint up in the colour table; a node with none of the six colours, such as a white
    // one, gives 0.
    static int colourOf(const stage::Node* node) {
        for (int k = 1; k <= 6; ++k)
            if (ballColour(k) == node->getColor())
                return k;
        return 0;
    }
    int ballColourNow() const { return colourOf(ball); }
    int tag() const { return wheel->getTag(); }

    // Turns the wheel right until it faces `colour`.
    void turnTo(int colour) {
        // Six turns take even the largest wheel all the way round. A colour the wheel lacks, such
        // as 5 on a wheel of four, ends in the check below.
        for (int i = 0; i < 6 && tag() != colour; ++i)
            tapRight();
        ASSERT_EQ(tag(), colour);
    }
    // Any other colour than the ball's, facing it.
    void turnAway() {
        // One turn may land on the ball's colour, and a second then moves past it: from 1 with a
        // ball of 2, the tag goes to 2 and on to 3, or back to 1 on a wheel of two.
        tapRight();
        if (tag() == ballColourNow())
            tapRight();
        ASSERT_NE(tag(), ballColourNow());
    }

    // Runs frames until the ball has landed (caught or not); the game time it landed at.
    double waitForLanding() {
        // Earlier landings stay in the log, so a new one shows as a rise above this count.
        const std::size_t before = landings();
        // The limit makes a ball that never lands fail the test instead of hanging it.
        for (int i = 0; i < 600 && landings() == before; ++i)
            loop->frames(1);
        EXPECT_GT(landings(), before) << "the ball never landed";
        return lastLanding;
    }

    // Recounts the whole log and, on the way, leaves the time of the latest landing in
    // lastLanding, which waitForLanding() returns.
    std::size_t landings() {
        std::size_t n = 0;
        for (const auto& e : events().events()) {
            const std::string kind = e.kind;
            if (kind == "sound" && (e.field("file")->text() == "RoundCircle.mp3" ||
                                    e.field("file")->text() == "RoundCircleWrong.mp3")) {
                ++n;
                lastLanding = e.t;
            }
        }
        return n;
    }

    // Null until the popup has become a child of the play layer.
    GameOverPopup* popup() const {
        for (const auto& child : play->getChildren())
            if (auto* p = dynamic_cast<GameOverPopup*>(child.get()))
                return p;
        return nullptr;
    }

    // Labels are found by their exact position, so moving one in the game makes its lookup return
    // null.
    stage::Label* scoreLabel() const { return labelAt({80, 830}); }
    stage::Label* bestLabel() const { return labelAt({655, 1025}); }
    stage::Label* labelAt(stage::Vec2 at) const {
        for (const auto& child : play->getChildren())
            if (auto* l = dynamic_cast<stage::Label*>(child.get()); l && l->getPosition() == at)
                return l;
        return nullptr;
    }

    static stage::SettingsStore& store() { return stage::SettingsStore::shared(); }

    // Borrowed from the running scene and null before start(); they must not be used once that
    // scene is gone.
    PlayArea* play = nullptr;
    stage::Sprite* wheel = nullptr;
    stage::Sprite* ball = nullptr;
    stage::Sprite* preview = nullptr;
    stage::Sprite* home = nullptr;
    stage::MenuItemImage* pauseItem = nullptr;
    stage::MenuItemImage* resumeItem = nullptr;
    stage::MenuItemImage* backdrop = nullptr;
    double lastLanding = 0.0;
};

} // namespace game::test
