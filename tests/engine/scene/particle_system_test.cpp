/*
 * Steps particle systems through simulated frames and checks how many particles live, where they
 * are drawn and in which colour. The emission tests start from one shared definition, change a
 * field or two, put the system in the running scene and then read the live count or the quads a
 * recorder captured. Expected counts follow from rate times time, with the one-second life as the
 * limit, so changing the shared definition shifts those numbers. The file tests load definitions
 * by name instead and depend on the process-wide asset folder, event log and texture cache, which
 * their fixture sets up first.
 */
#include "engine/scene/particle_system.h"

#include "engine/base/event_log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/frame_fixture.h"
#include "engine/scene/quad_recorder.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

// A steady stream: 50 particles a second that live one second each.
ParticleDefinition stream(float duration) {
    ParticleDefinition d;
    // 50 a second living one second levels off at 50, so this cap stays out of the way unless a
    // test lowers it.
    d.maxParticles = 100;
    // A negative duration means the system emits until it is stopped.
    d.duration = duration;
    d.lifespan = 1.0f;
    d.emissionRate = 50.0f;
    d.startSize = 4.0f;
    // A negative finish size keeps the start size for the whole life; the scale check further down
    // relies on it, expecting 4 * 2 = 8 from a particle that has already aged.
    d.finishSize = -1.0f;
    d.startColor = {1, 1, 1, 1};
    d.finishColor = {1, 1, 1, 1};
    return d;
}

// Corners 0 and 3 are diagonally opposite, so their midpoint is the centre even when the quad is
// rotated.
Vec2 centreOf(const test::QuadRecorder::Quad& q) {
    return (q.corners[0].position + q.corners[3].position) * 0.5f;
}

class ParticleSystemTest : public test::FrameTest {
protected:
    ParticleSystem* add(const ParticleDefinition& d) {
        ParticleSystem* system = ParticleSystem::createWithDefinition(d);
        scene()->addChild(system);
        return system;
    }

    // Converts at 60 frames a second, 0.25 s being 15 frames. Rounding keeps a product just below
    // a whole number from losing a frame.
    static void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }
};

TEST_F(ParticleSystemTest, EmitsForItsDurationThenLetsLiveParticlesFinish) {
    ParticleSystem* system = add(stream(0.5f));
    seconds(0.25f);
    EXPECT_TRUE(system->isActive());
    // 0.25 s * 50 = 12.5, so the count may fall on either side by a frame's rounding.
    EXPECT_NEAR(static_cast<int>(system->getParticleCount()), 12, 1);
    seconds(0.5f);
    EXPECT_FALSE(system->isActive());
    const std::size_t left = system->getParticleCount();
    // Emission ended at 0.5 s with 0.5 * 50 = 25 particles; at 0.75 s the oldest has not yet
    // reached its one second of life.
    EXPECT_NEAR(static_cast<int>(left), 25, 1) << "no new particles after the duration, none lost";
    // The last particle is born at about 0.5 s and gone by 1.5 s; the clock now reaches 1.75 s.
    seconds(1.0f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), scene()) << "a finished system stays where it is";
}

TEST_F(ParticleSystemTest, WithoutADurationItEmitsUntilStopped) {
    ParticleSystem* system = add(stream(-1.0f));
    seconds(10.0f);
    EXPECT_TRUE(system->isActive());
    EXPECT_NEAR(static_cast<int>(system->getParticleCount()), 50, 1);
    system->stop();
    seconds(0.5f);
    // Those born in the last half second before the stop remain, 0.5 * 50 = 25.
    EXPECT_NEAR(static_cast<int>(system->getParticleCount()), 25, 2);
    // Brings the time since the stop to 1.1 s, just past one full life.
    seconds(0.6f);
    EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, RunsAgainWhenAddedBackAfterRemoval) {
    ParticleSystem* system = add(stream(-1.0f));
    // The scene gives up its hold on removal, so this reference keeps the system alive until it is
    // added back.
    RefPtr<ParticleSystem> keep = system;
    system->removeFromParent();
    system->restart();
    seconds(0.5f);
    EXPECT_EQ(system->getParticleCount(), 0u) << "outside the running scene nothing happens";
    scene()->addChild(system);
    seconds(0.5f);
    // 25 is half a second's worth: the half second spent outside the scene must not be made up
    // for, or about 50 would be alive.
    EXPECT_NEAR(static_cast<int>(system->getParticleCount()), 25, 1);
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanMaxParticles) {
    ParticleDefinition d = stream(-1.0f);
    d.maxParticles = 10;
    ParticleSystem* system = add(d);
    // The first ten are born within 0.2 s and dead by about 1.2 s, so ten at 2 s also shows that
    // freed places are filled again.
    seconds(2.0f);
    EXPECT_EQ(system->getParticleCount(), 10u);
}

TEST_F(ParticleSystemTest, RestartBeginsAFreshEmissionAndStartKeepsTheLiveOnes) {
    ParticleSystem* system = add(stream(0.5f));
    system->stop();
    seconds(1.0f);
    EXPECT_EQ(system->getParticleCount(), 0u) << "stopped at once, nothing emitted";

    system->restart();
    EXPECT_TRUE(system->isActive());
    seconds(0.25f);
    EXPECT_NEAR(static_cast<int>(system->getParticleCount()), 12, 1);
    system->restart();
    // Read before another frame runs: restart itself drops the dozen live particles.
    EXPECT_EQ(system->getParticleCount(), 0u);
    seconds(1.0f);
    EXPECT_FALSE(system->isActive()) << "the duration counts again from the restart";

    // Emission ended half a second ago, but its later particles are still alive. No frame runs
    // before the count is read, so start alone must leave them in place.
    system->start();
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, EmittedParticlesStayInTheWorldWhenTheEmitterMoves) {
    ParticleDefinition d = stream(-1.0f);
    // With a single place, the quad drawn is the particle born at the first position and not a
    // newer one.
    d.maxParticles = 1;
    ParticleSystem* system = add(d);
    system->setPosition(100, 100);
    seconds(0.1f);
    // No frame runs after this move. The transform handed to draw already holds the new position,
    // so draw has to cancel the emitter's shift to leave the particle at 100.
    system->setPosition(300, 100);
    test::QuadRecorder r;
    system->draw(r, system->nodeToWorldTransform());
    ASSERT_EQ(r.quads.size(), 1u);
    EXPECT_NEAR(centreOf(r.quads[0]).x, 100.0f, 0.01f);
    EXPECT_NEAR(centreOf(r.quads[0]).y, 100.0f, 0.01f);
    // The node's scale sizes the particle.
    system->setScale(2.0f);
    r.quads.clear();
    system->draw(r, system->nodeToWorldTransform());
    EXPECT_NEAR(r.quads[0].corners[3].position.x - r.quads[0].corners[0].position.x, 8.0f, 0.01f);
}

TEST_F(ParticleSystemTest, GravityAndRadialEmittersMoveParticlesTheirWay) {
    ParticleDefinition falling = stream(-1.0f);
    falling.maxParticles = 1;
    // Gravity pulls along negative y. At an age of half a second the particle is near x = 60 * 0.5
    // = 30 and y = -100 * 0.25 / 2 = -12.5; the checks need only the signs.
    falling.gravity = {0, -100};
    falling.speed = 60;
    falling.angle = 0; // to the right
    ParticleSystem* g = add(falling);
    seconds(0.5f);

    ParticleDefinition circling = stream(-1.0f);
    circling.maxParticles = 1;
    circling.emitterType = ParticleDefinition::EmitterType::Radial;
    // The radius shrinks by 40 over 2 s, 20 a second, so being born a frame late moves it by about
    // a third of a unit, inside the tolerance of 1.
    circling.maxRadius = 50;
    circling.minRadius = 10;
    circling.lifespan = 2.0f;
    circling.rotatePerSecond = 90;
    ParticleSystem* radial = add(circling);
    seconds(1.0f);

    test::QuadRecorder r;
    g->draw(r, g->nodeToWorldTransform());
    radial->draw(r, radial->nodeToWorldTransform());
    ASSERT_EQ(r.quads.size(), 2u);
    const Vec2 p = centreOf(r.quads[0]);
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LT(p.y, 0.0f) << "pulled down by gravity";
    // Halfway through its life the radius is halfway from 50 to 10 (give or take a frame).
    EXPECT_NEAR(centreOf(r.quads[1]).length(), 30.0f, 1.0f);
}

TEST_F(ParticleSystemTest, ColourAndOpacityArePremultipliedAndTheBlendAdaptedToIt) {
    ParticleDefinition d = stream(-1.0f);
    d.maxParticles = 1;
    // Equal start and finish colours make the result independent of the particle's age.
    d.startColor = d.finishColor = {1.0f, 0.5f, 0.0f, 0.5f};
    d.blend = {blend::kSrcAlpha, blend::kOne};
    ParticleSystem* system = add(d);
    system->setOpacity(128);
    seconds(0.1f);
    test::QuadRecorder r;
    system->draw(r, system->nodeToWorldTransform());
    ASSERT_EQ(r.quads.size(), 1u);
    // Alpha is 0.5 * 128 / 255, about 0.25, giving 64. Red 1.0 and green 0.5 are multiplied by the
    // same alpha, giving 64 and 32.
    EXPECT_EQ(r.quads[0].corners[0].color, (Color4B{64, 32, 0, 64}));
    // The colour already carries its alpha, so a source factor of kSrcAlpha would apply it twice;
    // it becomes kOne.
    EXPECT_EQ(r.quads[0].blend, (BlendFunc{blend::kOne, blend::kOne}));
    EXPECT_EQ(r.quads[0].texture, nullptr);

    Texture* override = Texture::create(1, 1, {255, 255, 255, 255});
    system->setTexture(override);
    r.quads.clear();
    // The particle already alive takes the new texture without a frame in between.
    system->draw(r, system->nodeToWorldTransform());
    EXPECT_EQ(r.quads[0].texture, override);
}

// Adds a test data folder and clean shared state to the scene fixture, so that loading by name and
// the counts of missing files do not depend on earlier tests.
class ParticleFileTest : public ParticleSystemTest {
protected:
    void SetUp() override {
        ParticleSystemTest::SetUp();
        // Must be read before the folder is replaced, since TearDown puts this value back.
        m_folder = FileUtils::shared().assetFolder();
        FileUtils::shared().setAssetFolder(std::string(QUILLMERE_TEST_DATA) + "/particles");
        EventLog::shared().reset();
        TextureCache::shared().clear();
    }
    void TearDown() override {
        FileUtils::shared().setAssetFolder(m_folder);
        TextureCache::shared().clear();
        ParticleSystemTest::TearDown();
    }

private:
    std::string m_folder;
};

TEST_F(ParticleFileTest, LoadsTheDefinitionAndItsEmbeddedPictureByName) {
    ParticleSystem* system = ParticleSystem::create("radial_embedded.plist");
    EXPECT_EQ(system->getFileName(), "radial_embedded.plist");
    EXPECT_EQ(system->getDefinition().maxParticles, 10);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->pixelWidth(), 2);
    EXPECT_EQ(system->getTexture()->name(), "ring.png");
    // An event here would mean the picture had been looked for as a file and not found.
    EXPECT_EQ(EventLog::shared().count("missing-file"), 0u);
}

TEST_F(ParticleFileTest, AMissingOrBrokenFileGivesAnEmptySystemReportedOnce) {
    ParticleSystem* missing = ParticleSystem::create("nothing here.plist");
    // A second request for the same name must not add a second event.
    ParticleSystem::create("nothing here.plist");
    scene()->addChild(missing);
    seconds(1.0f);
    EXPECT_EQ(missing->getParticleCount(), 0u);
    EXPECT_EQ(EventLog::shared().count("missing-file"), 1u);
    EXPECT_TRUE(EventLog::shared().find("missing-file", {"nothing here.plist"}));

    // Not a property list at all.
    ParticleSystem* broken = ParticleSystem::create("embedded_image.png");
    // The fallback definition has room for no particles, so the system can never emit.
    EXPECT_EQ(broken->getDefinition().maxParticles, 0);
    // An unreadable file is logged under the same kind as an absent one: one event for each of the
    // two names.
    EXPECT_EQ(EventLog::shared().count("missing-file"), 2u);
}

} // namespace
} // namespace stage
