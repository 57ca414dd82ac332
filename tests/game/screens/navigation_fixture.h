#pragma once

#include "game/support/game_fixture.h"

#include "engine/core/transition.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace game::test {

// The navigation screens with pictures of the game's own sizes, its two fonts and the sounds they
// play, so boxes, hit tests and sound events are those of the real game.
class NavigationTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        struct Picture {
            const char* name;
            int width;
            int height;
        };
        static const Picture kPictures[] = {
            {"Main_bg.png", 768, 1024},
            {"title.png", 540, 210},
            {"main_ch 1.png", 360, 470},
            {"main_ch-2.png", 360, 470},
            {"paly_btne.png", 190, 190},
            {"sound_on.png", 120, 120},
            {"SoundOFF.png", 120, 120},
            {"moreGame_btn.png", 132, 160},
            {"moreGame_btnRays.png", 230, 230},
            {"icon5.png", 84, 84},
            {"Black_bg.png", 768, 1024},
            {"Tarnwick.png", 680, 940},
            {"Olvessa.png", 680, 940},
            {"close.png", 76, 76},
            {"MiniGameBtn.png", 110, 110},
            {"playarea_circle_3.png", 420, 420},
            {"MainscreenBg.png", 768, 1024},
            {"NormalMode.png", 400, 170},
            {"MasterMode.png", 400, 170},
            {"PlayareaHomeBtn.png", 100, 100},
            {"LevelBg.png", 768, 1024},
            {"LevelRedirect.png", 520, 150},
            {"HomeBtn.png", 100, 100},
            {"UIPlayBtn.png", 260, 260},
            {"ColorCircle_1.png", 480, 480},
            {"ColorCircle_2.png", 480, 480},
            {"ColorCircle_3.png", 480, 480},
            {"Lv_bg.png", 768, 1024},
            {"priview.png", 100, 120},
            {"next.png", 100, 120},
            {"Levle_1.png", 500, 700},
            {"Levle_2.png", 500, 700},
            {"home.png", 100, 100},
        };
        for (const Picture& p : kPictures)
            addPicture(p.name, p.width, p.height);
        // Any TrueType font gives the labels real boxes.
        std::ifstream font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        ASSERT_TRUE(font) << "needs fonts-dejavu-core";
        std::stringstream bytes;
        bytes << font.rdbuf();
        writeAsset("Marker Felt.ttf", bytes.str());
        writeAsset("Shrikhand-Regular.ttf", bytes.str());
        addSounds(
            {"BGSound.mp3", "Title_Vocal.mp3", "tap sound.mp3", "Tap Button SFX.mp3", "particle 1.mp3"});
    }

    // Runs the scene as the first one and lets its first frame pass; returns its layer.
    static stage::Node* start(stage::Scene* scene) {
        director().runWithScene(scene);
        return scene->getChildren().at(0).get();
    }

    // A tap at a point of `layer`'s own (unsqueezed) coordinates.
    void tapAt(const stage::Node* layer, stage::Vec2 point) { loop->tap(layer->convertToWorldSpace(point)); }

    // A node's centre as a point of its parent.
    static stage::Vec2 centre(const stage::Node* node) {
        stage::Rect box = node->getBoundingBox();
        return {box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f};
    }

    // The scene being faded to, with its fade's length; checks that a fade runs.
    static void expectFadeTo(const std::string& name, float seconds) {
        ASSERT_NE(director().transition(), nullptr) << "no fade to " << name;
        EXPECT_FLOAT_EQ(director().transition()->duration(), seconds);
        EXPECT_EQ(director().lastEnteredSceneName(), name);
    }
};

} // namespace game::test
