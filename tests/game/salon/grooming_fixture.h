#pragma once

#include "salon/Make_NEW_Beard.h"
#include "salon/grooming_rules.h"

#include "game/support/game_fixture.h"

#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace game::test {

// The grooming scene on the tall layout (squeezed to 0.8), with pictures of the game's own sizes and
// the sounds it plays, driven through the headless loop with touches given in the layer's own,
// unsqueezed coordinates.
class GroomingTest : public GameTest {
protected:
    static constexpr stage::Vec2 kPanelPlace{401, 95};

    void SetUp() override {
        GameTest::SetUp();
        isIphone5 = true;
        i5_Height = 120;
        struct Picture {
            const char* name;
            int width;
            int height;
        };
        static const Picture kPictures[] = {
            {"Comman_bg.png", 768, 1280},
            {"Ch_white-part.png", 560, 880},
            {"Ch_eyeball.png", 560, 880},
            {"Ch_body.png", 560, 880},
            {"Ch_eyebrow.png", 560, 880},
            {"Ch_eyelash.png", 560, 880},
            {"Ch_eyeblink.png", 560, 880},
            {"pannel.png", 768, 320},
            {"full-beard.png", 420, 440},
            {"Img_half-beard.png", 420, 440},
            {"Img_trim.png", 420, 440},
            {"Img_light-beard.png", 420, 440},
            {"Img_Marsk_2.png", 34, 22},
            {"Img_Marks_1.png", 30, 20},
            {"Img_cut-hair.png", 26, 40},
            {"Img_cut-hair-2.png", 30, 36},
            {"Img_used_band-aid.png", 80, 30},
            {"tube-object.png", 44, 32},
            {"Img_Panle_spray.png", 120, 170},
            {"Img_Spray_1.png", 110, 170},
            {"IMG_SICIER_close.png", 180, 130},
            {"IMG_SCICIER_OPEN.png", 180, 130},
            {"Img_trimmer-2.png", 160, 160},
            {"Img_Panel_trimmer.png", 160, 160},
            {"Img_used_trimmer.png", 160, 160},
            {"Img_Penale_razor.png", 160, 160},
            {"Img_razor.png", 160, 160},
            {"Img_Penal_twezzer.png", 140, 160},
            {"Twezzer_fram_1.png", 140, 160},
            {"Twezzer_fram_2.png", 140, 160},
            {"Img_banda-id.png", 120, 120},
            {"Img_penal_tube.png", 150, 120},
            {"Img_used_tube.png", 150, 120},
            {"Img_panel_after-shave.png", 120, 170},
            {"fire.png", 44, 44},
            {"trimer_Paritcl.png", 20, 20},
            {"gliter.png", 24, 24},
            {"gliter-2.png", 24, 24},
            {"Menu.png", 100, 100},
        };
        for (const Picture& p : kPictures)
            addPicture(p.name, p.width, p.height);
        for (int n = 1; n <= kToolCount; ++n)
            addPicture("Img_Hint_" + std::to_string(n) + ".png", 200, 240);
        addSounds({"tools_picked.mp3", "hair restoration.mp3", "hair trimmer 2.mp3", "hair trimmer.mp3",
                   "scissor cut.mp3", "razer.mp3", "plucker hair pick.mp3", "particle 1.mp3",
                   "particlephasecomplete.mp3", "tap sound.mp3"});
    }

    Make_NEW_Beard* start() {
        // A fresh director, drawing with the loop's renderer as before.
        director().reset();
        director().setRenderer(&loop->renderer());
        stage::Scene* scene = Make_NEW_Beard::createScene();
        director().runWithScene(scene);
        beard = dynamic_cast<Make_NEW_Beard*>(scene->getChildren().at(0).get());
        step = 0;
        for (int i = 0; i < kToolCount; ++i)
            panel[i] = children(beard, toolLook(i).panelPicture).at(0);
        hand = sprite(beard, "Img_Spray_1.png");
        probeSprites = children(beard, "fire.png");
        loop->frames(1);
        return beard;
    }

    // Frames until `done` holds, at most `limit`; limit + 1 when it never does.
    template <typename Done> int framesUntil(Done done, int limit = 600) {
        for (int n = 0; n <= limit; ++n) {
            if (done())
                return n;
            loop->frames(1);
        }
        return limit + 1;
    }

    // Where a layer point of the squeezed scene is on screen.
    stage::Vec2 onScreen(stage::Vec2 layerPoint) const { return beard->convertToWorldSpace(layerPoint); }
    void down(stage::Vec2 p) { loop->touchDown(onScreen(p)); }
    void move(stage::Vec2 p) { loop->touchMove(onScreen(p)); }
    void up(stage::Vec2 p) { loop->touchUp(onScreen(p)); }

    // Picks the tool waiting in the panel.
    void pick() {
        down(kPanelPlace);
        loop->frames(1);
        m_finger = kPanelPlace;
    }

    // The finger point that puts the tool's hot rectangle centred on `target`.
    static stage::Vec2 fingerFor(int tool, stage::Vec2 target) {
        const stage::Size hand = heldSize(tool);
        const stage::Rect hot = hotRect(tool, {-hand.width / 2, -hand.height / 2, hand.width, hand.height});
        return target - stage::Vec2{hot.midX(), hot.midY()};
    }

    // The finger moves to each point in turn, at most `unitsPerFrame` units a frame; it stops where a move
    // ends the drag.
    void dragTo(const std::vector<stage::Vec2>& points, float unitsPerFrame = 8.0f) {
        const bool dragging = beard->isTouching();
        for (stage::Vec2 p : points) {
            const stage::Vec2 way = p - m_finger;
            const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(way.x, way.y) / unitsPerFrame)));
            const stage::Vec2 from = m_finger;
            for (int k = 1; k <= n; ++k) {
                m_finger = from + way * (static_cast<float>(k) / static_cast<float>(n));
                move(m_finger);
                loop->frames(1);
                if (dragging && !beard->isTouching())
                    return;
            }
        }
    }

    // A quick finger along the line through `points`: one move a frame to a place every `units` of
    // the line's length, from half a step in, so the moves seldom end on a point of it. It stops
    // where a move ends the drag.
    void strokeAlong(const std::vector<stage::Vec2>& points, float units) {
        std::vector<stage::Vec2> line = {m_finger};
        line.insert(line.end(), points.begin(), points.end());
        std::vector<stage::Vec2> places;
        float next = units / 2.0f;
        float walked = 0.0f;
        for (std::size_t i = 1; i < line.size(); ++i) {
            const stage::Vec2 way = line[i] - line[i - 1];
            const float length = std::hypot(way.x, way.y);
            for (; next <= walked + length; next += units)
                places.push_back(line[i - 1] + way * ((next - walked) / length));
            walked += length;
        }
        places.push_back(line.back());
        for (stage::Vec2 p : places) {
            m_finger = p;
            move(m_finger);
            loop->frames(1);
            if (!beard->isTouching())
                return;
        }
    }

    // The tool's working end over each target in turn.
    void workOver(int tool, const std::vector<stage::Vec2>& targets) {
        std::vector<stage::Vec2> fingers;
        for (stage::Vec2 t : targets)
            fingers.push_back(fingerFor(tool, t));
        dragTo(fingers);
    }

    void release() {
        up(m_finger);
        loop->frames(1);
    }

    static std::vector<stage::Vec2> probes(int from = 0, int to = kProbeCount) {
        return {kProbePoints.begin() + from, kProbePoints.begin() + to};
    }
    // What each step works over, all of it.
    static std::vector<stage::Vec2> targetsOf(int tool) {
        switch (tool) {
        case kTweezers:
            return {{341, 459}, {376, 402}, {449, 404}, {510, 468}};
        case kBandaid:
        case kCreamTube:
            return {{326, 494}, {341, 451}, {504, 454}, {514, 507}};
        default:
            return probes();
        }
    }

    // Picks the tool waiting in the panel and completes its step.
    void completeStep() {
        pick();
        ASSERT_TRUE(beard->isTouching()) << "tool " << step << " not picked";
        ASSERT_EQ(beard->toolIndex(), step);
        workOver(step, targetsOf(step));
        ASSERT_FALSE(beard->isTouching()) << "tool " << step << " did not complete";
        ++step;
        release();
    }

    // From the build, each step completed in turn until `tool` waits in the panel and can be picked.
    void advanceTo(int tool) {
        if (step == 0)
            loop->wait(1.6);
        while (step < tool) {
            completeStep();
            // The return jump, the next tool's wait and slide; the pick lock ends within it.
            loop->wait(3.6);
        }
    }

    // Game time.
    static double now() { return events().time(); }

    static stage::Size heldSize(int tool) {
        static const std::vector<stage::Size> sizes = {{110, 170}, {180, 130}, {160, 160},
                                                       {160, 160}, {160, 160}, {140, 160},
                                                       {80, 30},   {150, 120}, {120, 170}};
        return sizes[static_cast<std::size_t>(tool)];
    }

    // Every child sprite of `root` (not deeper) showing `image`.
    static std::vector<stage::Sprite*> children(const stage::Node* root, const std::string& image) {
        std::vector<stage::Sprite*> found;
        for (const auto& child : root->getChildren())
            if (auto* s = dynamic_cast<stage::Sprite*>(child.get()); s && s->getImageName() == image)
                found.push_back(s);
        return found;
    }

    std::size_t countSince(const std::string& kind, const std::vector<std::string>& args = {}) const {
        std::size_t n = 0;
        const auto& all = events().events();
        for (std::size_t i = events().markIndex(); i < all.size(); ++i)
            n += all[i].matches(kind, args) ? 1 : 0;
        return n;
    }

    Make_NEW_Beard* beard = nullptr;
    // The step whose tool is in the panel, or on its way there.
    int step = 0;
    std::array<stage::Sprite*, kToolCount> panel{};
    stage::Sprite* hand = nullptr;
    std::vector<stage::Sprite*> probeSprites;

private:
    stage::Vec2 m_finger;
};

} // namespace game::test
