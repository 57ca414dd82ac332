#pragma once

#include "minigames/WhellGameOverPopup.h"
#include "minigames/WhellPlayArea.h"
#include "minigames/dodoro_rudado_rules.h"

#include "game/minigames/arcade_fixture.h"

#include "engine/core/transition.h"
#include "engine/platform/random.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item_image.h"

#include <gtest/gtest.h>

#include <string>

namespace game::test {

// A Dodoro Rudado game as a player sees it, with the nodes the tests look at.
struct DodoroGame {
    WhellPlayArea* layer = nullptr;
    stage::Sprite* ring = nullptr;
    stage::Sprite* dot = nullptr;
    stage::Sprite* home = nullptr;
    stage::Sprite* background = nullptr;
    stage::Sprite* alternate = nullptr;
    stage::Label* score = nullptr;
    stage::Label* best = nullptr;

    // The dot's colour number, from its tint.
    int dotColour() const {
        for (int k = 1; k <= kMaxRingColours; ++k)
            if (ringColour(k) == dot->getColor())
                return k;
        return 0;
    }
    // The popup, once it is shown.
    WhellGameOverPopup* popup() const {
        for (const auto& child : layer->getChildren())
            if (auto* found = dynamic_cast<WhellGameOverPopup*>(child.get()))
                return found;
        return nullptr;
    }
    // The pause (1000), resume (1001) or backdrop (1002) item, each in a menu of its own.
    stage::MenuItemImage* item(int tag) const {
        for (const auto& child : layer->getChildren())
            if (auto* found = dynamic_cast<stage::MenuItemImage*>(child->getChildByTag(tag)))
                return found;
        return nullptr;
    }
    // A point of the layer where it is on the screen (the layer is squeezed).
    stage::Vec2 onScreen(stage::Vec2 layerPoint) const { return layer->convertToWorldSpace(layerPoint); }
};

// The arcade games' pictures, fonts and sounds, with Dodoro Rudado's own pictures besides.
class DodoroTest : public ArcadeTest {
protected:
    static constexpr stage::Vec2 kLeftHalf{200.0f, 400.0f};
    static constexpr stage::Vec2 kRightHalf{600.0f, 400.0f};
    // Between the halves: a touch there drops the dot without spinning the ring.
    static constexpr stage::Vec2 kGap{384.5f, 400.0f};

    void SetUp() override {
        ArcadeTest::SetUp();
        addPicture("PATransparentResume.png", 440, 190);
        addPicture("PlayareaDots1.png", 44, 44);
        for (int k = 1; k <= kMaxRingColours; ++k)
            addPicture("PlayareaParti_" + std::to_string(k) + ".png", 40, 40);
    }

    // A new game at `difficulty` with the random sources seeded, after its first frame.
    DodoroGame start(int difficulty, std::uint32_t seed = 7) {
        stage::seedRandom(seed);
        WhichLevel = difficulty;
        // Each game of a test starts from a fresh loop (with input on).
        director().reset();
        stage::Scene* scene = WhellPlayArea::createScene();
        director().runWithScene(scene);
        loop->frames(1);
        return find(scene);
    }

    static DodoroGame find(stage::Scene* scene) {
        DodoroGame game;
        game.layer = dynamic_cast<WhellPlayArea*>(scene->getChildren().at(0).get());
        if (!game.layer)
            return game;
        for (const auto& child : game.layer->getChildren()) {
            if (auto* label = dynamic_cast<stage::Label*>(child.get())) {
                if (label->getPosition() == stage::Vec2(384.0f, 880.0f))
                    game.score = label;
                else if (label->getPosition() == stage::Vec2(584.0f, 950.0f))
                    game.best = label;
            } else if (auto* sprite = dynamic_cast<stage::Sprite*>(child.get())) {
                const std::string& image = sprite->getImageName();
                if (image.rfind("ColorCircle_", 0) == 0)
                    game.ring = sprite;
                else if (image == "PlayareaDots1.png")
                    game.dot = sprite;
                else if (image == "HomeBtn.png")
                    game.home = sprite;
                else if (image == "LevelBg.png")
                    game.background = sprite;
                else if (image == "TransparentBg.png" && !game.alternate)
                    game.alternate = sprite;
            }
        }
        return game;
    }

    // A rotation whose colour under the dot is `colour` (`other`: any but it).
    static float rotationFor(int difficulty, int colour, bool other = false) {
        const int count = ringColourCount(difficulty);
        const int k = other ? colour % count + 1 : colour;
        return static_cast<float>((k - 1) * (360 / count) + 8);
    }

    // Frames with the ring turned to the dot's colour before each, until the score reaches `score`
    // or `limit` frames ran; returns the frames run.
    int playMatching(const DodoroGame& game, int score, int limit = 600) {
        int n = 0;
        while (Var_Counter < score && n < limit) {
            game.ring->setRotation(rotationFor(WhichLevel, game.dotColour()));
            loop->frames(1);
            ++n;
        }
        return n;
    }

    // Drops the dot without turning the ring.
    void drop() { loop->tap(kGap); }

    static void expectFadeTo(const std::string& name) {
        ASSERT_NE(director().transition(), nullptr) << "no fade to " << name;
        EXPECT_FLOAT_EQ(director().transition()->duration(), 1.0f);
        EXPECT_EQ(director().lastEnteredSceneName(), name);
    }

    std::size_t soundCount(const std::string& file) const {
        std::size_t n = 0;
        for (const auto& e : events().events())
            if (e.kind == "sound" && e.field("file")->text() == file)
                ++n;
        return n;
    }
};

} // namespace game::test
