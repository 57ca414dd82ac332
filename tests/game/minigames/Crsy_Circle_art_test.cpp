// The real needle, tip box and ring placed by the real scene: turning the needle a full turn brings its
// tip onto each marker exactly where the ring's segments meet.
#include "minigames/Crsy_Circle.h"

#include "app/game_state.h"
#include "app/shared_effects.h"

#include "game/support/game_fixture.h"

#include "engine/platform/file_utils.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using game::test::GameTest;

constexpr double kPi = std::numbers::pi;

class CrsyCircleArt : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        stage::FileUtils::shared().setAssetFolder(QUILLMERE_ASSETS);
    }
};

double angleGap(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

TEST_F(CrsyCircleArt, SweepingTheNeedleHidesEachMarkerAtItsBoundary) {
    struct Case {
        int variant;
        // Where the segments meet, M1 first, in compass degrees.
        std::vector<double> boundaries;
    };
    const Case cases[] = {
        {1, {300, 180, 60}},
        {3, {315, 225, 135, 45}},
        {2, {324, 252, 179, 110, 37}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("variant " + std::to_string(c.variant));
        choise_cirlce = c.variant;
        director().reset();
        stage::Scene* scene = Crsy_Circle::createScene();
        director().runWithScene(scene);
        loop->frames(1);
        stage::Node* game = scene->getChildren().at(0).get();

        stage::Sprite* needle = nullptr;
        std::vector<stage::Sprite*> markers;
        for (const auto& child : game->getChildren()) {
            auto* s = dynamic_cast<stage::Sprite*>(child.get());
            if (s && s->getImageName() == "Line_Big.png")
                needle = s;
            if (s && s->getImageName() == "CloseNormal.png")
                markers.push_back(s);
        }
        ASSERT_NE(needle, nullptr);
        ASSERT_EQ(needle->getContentSize(), (stage::Size{92, 464})) << "the built needle";
        // The tip box, beside the colour's symbol on the needle's hub.
        stage::Node* tip = nullptr;
        for (const auto& child : needle->getChildren()) {
            auto* s = dynamic_cast<stage::Sprite*>(child.get());
            if (s && s->getImageName() == "CloseNormal.png")
                tip = s;
        }
        ASSERT_NE(tip, nullptr);
        ASSERT_GT(tip->getContentSize().width, 0.0f) << "the built tip box";
        ASSERT_EQ(markers.size(), 5u);

        // The tip runs on the markers' circle.
        for (int a = 0; a < 360; a += 15) {
            needle->setRotation(static_cast<float>(a));
            const stage::Vec2 at = game->convertToNodeSpace(needle->convertToWorldSpace(tip->getPosition()));
            const double radius = std::hypot(at.x - 384.0, at.y - 512.0);
            EXPECT_TRUE(radius >= 240.0 && radius <= 246.0) << "tip at radius " << radius << " at " << a;
        }

        for (std::size_t m = 0; m < c.boundaries.size(); ++m) {
            SCOPED_TRACE("M" + std::to_string(m + 1));
            // The angles, a quarter degree apart over a full turn, at which the game's hit test fires.
            std::vector<double> hits;
            for (int step = 0; step < 360 * 4; ++step) {
                const double a = step / 4.0;
                needle->setRotation(static_cast<float>(a));
                if (isObjectIntersect(markers[m]->getPosition(), tip, game))
                    hits.push_back(a);
            }
            ASSERT_FALSE(hits.empty()) << "the tip never reaches the marker";
            // One short stretch of the turn, centred on the boundary.
            double sumSin = 0.0;
            double sumCos = 0.0;
            for (double a : hits) {
                sumSin += std::sin(a * kPi / 180.0);
                sumCos += std::cos(a * kPi / 180.0);
            }
            const double centre = std::atan2(sumSin, sumCos) * 180.0 / kPi;
            EXPECT_LT(angleGap(centre, c.boundaries[m]), 3.0) << "hidden around " << centre;
            EXPECT_LT(hits.size() / 4.0, 10.0) << "hit over too wide a stretch";
            for (double a : hits)
                EXPECT_LT(angleGap(a, c.boundaries[m]), 6.0) << "hit at " << a;
        }
    }
}

} // namespace
