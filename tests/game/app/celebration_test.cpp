/*
 * Fires the four celebration sparkles on an empty layer and checks them at two moments: right
 * after the call, when they exist in place but are idle, and after the whole run, when each has
 * started along with its own sound. The same layer and array then go through a second call to show
 * that it replaces the first set. The fixture registers the four sounds before the layer runs.
 */
#include "app/celebration.h"

#include "game/support/game_fixture.h"

#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using game::test::GameTest;

class CelebrationTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        addSounds({"Sparkle 1.mp3", "Sparkle 2.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3"});
        layer = runEmptyLayer();
    }

    stage::Layer* layer = nullptr;
};

TEST_F(CelebrationTest, SparklesBurstOneAfterAnotherAtTheCadenceGiven) {
    struct Case {
        float lead;
        int z;
    };
    for (const Case c : {Case{0.0f, 10000000}, Case{0.5f, 1005}}) {
        SCOPED_TRACE(c.lead);
        std::array<stage::ParticleSystem*, 4> sparkles{};
        // The mark and the start time are both taken before firing, so the sounds collected later
        // belong to this case and are measured from the call itself.
        events().mark();
        const double start = director().totalTime();
        fireCelebrationSparkles(layer, sparkles, c.lead, 0.25f, c.z);
        for (std::size_t i = 0; i < 4; ++i) {
            ASSERT_NE(sparkles[i], nullptr);
            EXPECT_EQ(sparkles[i]->getFileName(), "sparkel" + std::to_string(i + 1) + ".plist");
            EXPECT_EQ(sparkles[i]->getPosition(), kSparklePlaces[i]);
            EXPECT_EQ(sparkles[i]->getLocalZOrder(), c.z);
            EXPECT_FALSE(sparkles[i]->isActive());
        }
        // The last sparkle is due at lead + 4 * 0.25, so this wait ends 0.1 s after it: at 1.1 s
        // for a lead of 0, at 1.6 s for 0.5.
        loop->wait(c.lead + 1.1);
        const auto sounds = timedSoundsSinceMark();
        ASSERT_EQ(sounds.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(sounds[i].first, "Sparkle " + std::to_string(i + 1) + ".mp3");
            // The first sparkle also waits one interval after the lead: with a lead of 0.5 the
            // sounds fall at 0.75, 1.0, 1.25 and 1.5 s. A sound can only start on a frame, hence
            // the tolerance of one frame at 60 per second.
            EXPECT_NEAR(sounds[i].second - start, c.lead + 0.25 * static_cast<double>(i + 1),
                        1.0 / 60.0 + 1e-6);
            EXPECT_TRUE(sparkles[i]->isActive());
        }
        // A second celebration replaces the first four rather than piling up.
        const std::size_t children = layer->getChildrenCount();
        // The array still holds the first four here, and the count above includes them, so an
        // equal count means four went and four came.
        fireCelebrationSparkles(layer, sparkles, c.lead, 0.25f, c.z);
        EXPECT_EQ(layer->getChildrenCount(), children);
        for (auto* s : sparkles)
            s->removeFromParent();
    }
}

} // namespace
