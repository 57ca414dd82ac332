// The particle files and fonts the game names, loaded and drawn through the engine.

#include "content/content_gpu_fixture.h"
#include "engine/core/scheduler.h"
#include "engine/render/font.h"
#include "engine/scene/label.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <string>

using namespace stage;

namespace content_test {
namespace {

// Holds one entered scene for the whole test. A test adds its node to m_scene, lets time pass with
// run(), looks at the frame with lit() or pixel(), and takes the node out again before the next
// case.
class ContentEffectsGpu : public ContentGpuTest {
protected:
    void SetUp() override {
        ContentGpuTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked again here before the scene is created.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_scene = Scene::create();
        m_scene->onEnter();
    }
    void TearDown() override {
        // googletest calls TearDown even after a skipped or failed SetUp, and then m_scene is
        // still null.
        if (m_scene) {
            m_scene->onExit();
            m_scene->cleanup();
            m_scene.reset();
        }
        ContentGpuTest::TearDown();
    }

    // The loop's ticks without drawing; a frame is drawn only where a test looks at it.
    void run(float seconds) {
        // Rounded, not truncated, so that a float product a hair under a whole number does not
        // lose a tick: 0.2 s gives 12 ticks, 2.8 s gives 168.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60.0f)); i < n; ++i) {
            Scheduler::shared().tick(1.0f / 60.0f);
            AutoreleasePool::shared().drain();
        }
    }
    int lit() {
        drawFrame(m_scene.get());
        // The frame is cleared to all zeros, so one non-zero channel is enough to prove something
        // was drawn there, even where colour was written with zero alpha.
        return countPixels([](Color4B c) { return c.r > 0 || c.g > 0 || c.b > 0 || c.a > 0; });
    }

    RefPtr<Scene> m_scene;
};

TEST_F(ContentEffectsGpu, ParticleFilesEmitAndTheOneShotOnesEndByThemselves) {
    struct Case {
        const char* file;
        bool forever;
        const char* texture = nullptr; // the picture the game puts in instead of the file's
    };
    const Case cases[] = {{"SkyParticle.plist", true},
                          {"GROW_PARTICLE.plist", true},
                          {"sparkel1.plist", false},
                          {"sparkel2.plist", false},
                          {"sparkel3.plist", false},
                          {"sparkel4.plist", false},
                          {"PhaseCompleteParticle.plist", false},
                          {"New_Event_Complete.plist", false},
                          {"Fruit_CuttingNew.plist", false, "Particle_Obj_3.png"},
                          {"Fruit_CuttingNew.plist", false, "PlayareaParti_5.png"}};
    for (const auto& c : cases) {
        ParticleSystem* system = ParticleSystem::create(c.file);
        ASSERT_GT(system->getDefinition().maxParticles, 0) << c.file << " did not load";
        ASSERT_TRUE(system->getTexture()) << c.file << ": no picture";
        if (c.texture) {
            Sprite* source = Sprite::create(c.texture);
            ASSERT_TRUE(source->getTexture()) << c.texture;
            system->setTexture(source->getTexture());
        }
        system->setPosition(384, 512);
        m_scene->addChild(system);
        run(0.2f);
        EXPECT_GT(lit(), 50) << c.file << " shows nothing";
        // A celebration is over within three seconds; the endless ones keep going.
        run(c.forever ? 6.0f : 2.8f);
        if (c.forever) {
            EXPECT_TRUE(system->isActive()) << c.file;
            EXPECT_GT(lit(), 50) << c.file;
        } else {
            // After 0.2 + 2.8 = 3.0 s emission must have stopped, the last particles must have
            // died and the frame must be blank.
            EXPECT_FALSE(system->isActive()) << c.file;
            EXPECT_EQ(system->getParticleCount(), 0u) << c.file;
            EXPECT_EQ(lit(), 0) << c.file << " leaves something on screen";
        }
        // lit() counts the whole frame, so a system left in the scene would be counted in the next
        // case.
        system->removeFromParent();
    }
}

TEST_F(ContentEffectsGpu, FontsLoadAndDrawTheGamesTextInsideTheLabel) {
    struct Case {
        const char* font;
        const char* text;
        float size;
        Color4B colour, outline;
        int outlineWidth;
    };
    const Case cases[] = {
        {"Shrikhand-Regular.ttf", "Resume", 80, {255, 127, 0, 255}, {255, 255, 255, 255}, 0},
        {"Shrikhand-Regular.ttf", "High Scrore 0123456789", 30, {255, 255, 255, 255}, {0, 0, 255, 255}, 3},
        {"Pacifico.ttf", "Speed Up", 60, {255, 255, 255, 255}, {0, 0, 0, 255}, 3},
        {"Marker Felt.ttf", "Resume", 80, {255, 127, 0, 255}, {0, 0, 0, 255}, 2},
        {"Marker Felt.ttf", "Privacy Policy 42", 60, {255, 255, 255, 255}, {0, 0, 0, 255}, 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Font::load(c.font, static_cast<int>(c.size))) << c.font;
        Label* label = Label::createWithTTF(c.text, c.font, c.size);
        label->setTextColor(c.colour);
        if (c.outlineWidth > 0)
            label->enableOutline(c.outline, c.outlineWidth);
        label->setPosition(384, 512);
        m_scene->addChild(label);
        const Rect box = label->getBoundingBox();
        EXPECT_GT(box.size.width, c.size) << c.font << " \"" << c.text << "\"";
        EXPECT_GT(box.size.height, c.size * 0.5f) << c.font;
        drawFrame(m_scene.get());
        auto inside = [&](int x, int y) {
            // The low edges get one pixel of slack because pixel x covers x to x + 1: with minX at
            // 100.5, pixel 100 holds part of the box.
            return x >= box.minX() - 1 && x <= box.maxX() && y >= box.minY() - 1 && y <= box.maxY();
        };
        int text = 0, outline = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Color4B p = pixel(x, y);
                if (p.a == 0)
                    continue;
                outside += inside(x, y) ? 0 : 1;
                // near() wants alpha of at least 250 and a close colour, so faint edge pixels
                // count as neither text nor outline, yet they do count towards outside.
                text += near(p, {c.colour.r, c.colour.g, c.colour.b}, 2) ? 1 : 0;
                outline += near(p, {c.outline.r, c.outline.g, c.outline.b}, 2) ? 1 : 0;
            }
        // The least number of pixels grows with the font size: above 400 for size 80, above 150
        // for size 30.
        EXPECT_GT(text, c.size * 5) << c.font << " \"" << c.text << "\": hardly any text drawn";
        if (c.outlineWidth > 0) {
            EXPECT_GT(outline, c.size * c.outlineWidth) << c.font << ": no outline";
        }
        EXPECT_EQ(outside, 0) << c.font << " draws outside its label";
        // A label left behind would show up as pixels outside the next one.
        label->removeFromParent();
    }
}

} // namespace
} // namespace content_test
