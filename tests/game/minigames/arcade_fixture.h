#pragma once

#include "game/support/game_fixture.h"

#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace game::test {

// The colour symbol laid on a tinted ball, dot or needle: the picture of its shown symbol child, or
// empty.
inline std::string symbolOn(const stage::Node* carrier) {
    for (const auto& child : carrier->getChildren())
        if (auto* s = dynamic_cast<stage::Sprite*>(child.get());
            s && s->isVisible() && s->getImageName().rfind("ColourSymbol_", 0) == 0)
            return s->getImageName();
    return {};
}

// The arcade games' pictures at the sizes of the game's art (hit tests and boxes depend on them),
// their fonts and their sounds.
class ArcadeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        struct Picture {
            const char* name;
            int width;
            int height;
        };
        static const Picture kPictures[] = {
            {"LevelBg.png", 768, 1024},      {"TransparentBg.png", 768, 1024},
            {"PausePlayArea.png", 90, 90},   {"TransparentResume.png", 440, 190},
            {"HomeBtn.png", 100, 100},       {"MainObj_1.png", 250, 250},
            {"MainObj_2.png", 250, 250},     {"MainObj_3.png", 250, 250},
            {"PlayareaDots.png", 50, 50},    {"GameOver.png", 520, 150},
            {"RetryBtn.png", 130, 130},      {"High-Scorelbl.png", 300, 60},
            {"YourScore.png", 300, 60},      {"UIPlayBtn.png", 260, 260},
            {"LevelRedirect.png", 520, 150}, {"ColorCircle_1.png", 480, 480},
            {"ColorCircle_2.png", 480, 480}, {"ColorCircle_3.png", 480, 480},
        };
        for (const Picture& p : kPictures)
            addPicture(p.name, p.width, p.height);
        for (int k = 1; k <= 6; ++k)
            addPicture("Particle_Obj_" + std::to_string(k) + ".png", 40, 40);
        // Any TrueType font gives the labels real boxes.
        std::ifstream font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        ASSERT_TRUE(font) << "needs fonts-dejavu-core";
        std::stringstream bytes;
        bytes << font.rdbuf();
        for (const char* name : {"Shrikhand-Regular.ttf", "Pacifico.ttf", "Marker Felt.ttf"})
            writeAsset(name, bytes.str());
        addSounds({"Tap Button SFX.mp3", "RoundCircle.mp3", "RoundCircleWrong.mp3", "Sparkle 1.mp3",
                   "Sparkle 2.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3"});
    }
};

} // namespace game::test
