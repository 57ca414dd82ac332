/*
 * Runs particle systems loaded from data files through the real loop and judges them by lit
 * pixels, particle counts and heap allocations. Each frame ticks the scheduler, drains the pool
 * and then draws the scene, so a drawn frame shows the state just computed.
 */
#include "engine/scene/particle_system.h"

#include "engine/base/event_log.h"
#include "engine/core/scheduler.h"
#include "engine/platform/file_utils.h"
#include "engine/render/gpu_fixture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/support/allocation_counter.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

using testing::GpuTest;

class ParticleSystemGpuTest : public GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        // The base may skip the test when it sets up. TearDown still runs then, which is why it
        // checks the scene for null.
        if (IsSkipped())
            return;
        m_folder = FileUtils::shared().assetFolder();
        FileUtils::shared().setAssetFolder(std::string(QUILLMERE_TEST_DATA) + "/particles");
        m_scene = Scene::create();
        m_scene->onEnter();
    }
    void TearDown() override {
        if (m_scene) {
            m_scene->onExit();
            m_scene->cleanup();
            m_scene.reset();
        }
        FileUtils::shared().setAssetFolder(m_folder);
        // Drops the cached textures before the base class tears down what they were created with.
        TextureCache::shared().clear();
        GpuTest::TearDown();
    }

    // One frame of the loop: tick, drain, draw.
    void frame() {
        Scheduler::shared().tick(1.0f / 60.0f);
        AutoreleasePool::shared().drain();
        drawFrame(m_scene.get());
    }
    void seconds(float s) {
        // Rounding keeps float error from losing a frame; 0.3 s gives 18 frames.
        for (int i = 0, n = static_cast<int>(std::lround(s * 60.0f)); i < n; ++i)
            frame();
    }
    int lit() const {
        return countPixels([](Color4B c) { return c.r > 0 || c.g > 0 || c.b > 0; });
    }

    RefPtr<Scene> m_scene;

private:
    std::string m_folder;
};

TEST_F(ParticleSystemGpuTest, AParticleFileEmitsAndThenStopsAfterItsDuration) {
    // A 0.5 s burst of particles that live up to a second.
    ParticleSystem* system = ParticleSystem::create("gravity_burst.plist");
    system->setPosition(64, 40);
    m_scene->addChild(system);
    seconds(0.3f);
    EXPECT_GT(lit(), 50);
    seconds(0.3f);
    // By now 0.6 s have passed, beyond the 0.5 s of emission.
    EXPECT_FALSE(system->isActive());
    EXPECT_GT(lit(), 0) << "live particles play out after the emission stops";
    // The last particles are born by 0.5 s and live at most a second, so all are gone by 1.5 s;
    // this reaches 1.6 s.
    seconds(1.0f);
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemGpuTest, SteadyFramesAllocateNothing) {
    ParticleSystem* system = ParticleSystem::create("radial_embedded.plist");
    system->setPosition(64, 64);
    m_scene->addChild(system);
    // A warm-up that lets the particle count settle and first-use allocations happen before the
    // counter is read.
    seconds(3.0f);
    ASSERT_EQ(system->getParticleCount(), 10u);
    const std::size_t before = test::allocationCount();
    seconds(2.0f);
    EXPECT_EQ(test::allocationCount() - before, 0u);
    // Makes sure the frames measured had something to draw, as an empty scene would pass the
    // allocation check too.
    EXPECT_GT(lit(), 0);
}

} // namespace
} // namespace stage
