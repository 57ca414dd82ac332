/*
 * Drives the engine without a screen: launching an app, stepping fixed frames of 1/60 s, tapping,
 * and going to the background and back. LifecycleApp writes its callbacks into a journal, which
 * makes their order something to compare. The fixture supplies the loop and that journal, while
 * frame count, view and running scene live in the shared Director. The last test does without the
 * fixture and therefore resets the Director itself.
 */
#include "engine/backend/headless/headless_loop.h"

#include "engine/core/event_listener_touch.h"
#include "engine/platform/application.h"
#include "engine/render/null_renderer.h"
#include "engine/support/stage_fixture.h"

#include <memory>

namespace {

using stage::Director;
using stage::test::Journal;

// Launches like the game does: a view, a first scene; pauses the loop in the background.
class LifecycleApp : public stage::Application {
public:
    // Keeps a reference, so the journal has to outlive the app.
    explicit LifecycleApp(Journal& journal) : m_journal(journal) {}

    void initContextAttributes() override { m_journal.push_back("attributes"); }
    bool applicationDidFinishLaunching() override {
        m_journal.push_back("launched");
        if (!Director::shared().view())
            Director::shared().setView(std::make_unique<stage::View>("Quillmere"));
        Director::shared().runWithScene(stage::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {
        m_journal.push_back("background");
        // The loop can still be asked for frames; pausing the Director is what holds back the
        // scheduled ticks.
        Director::shared().pause();
    }
    void applicationWillEnterForeground() override {
        m_journal.push_back("foreground");
        Director::shared().resume();
    }

private:
    Journal& m_journal;
};

using HeadlessLoop = stage::test::StageTest;

TEST_F(HeadlessLoop, LaunchesTheAppAndStretchesItsViewOverTheGivenWindow) {
    LifecycleApp app(journal);
    // The size is given before the launch, as the app makes its view during it.
    loop->setWindowSize({1080, 2160});
    ASSERT_TRUE(loop->launch(app));

    EXPECT_EQ(journal, (Journal{"attributes", "launched"}));
    ASSERT_NE(Director::shared().view(), nullptr);
    // The axes stretch independently: 1080 / 768 = 1.40625 across and 2160 / 1024 = 2.109375 up.
    EXPECT_FLOAT_EQ(Director::shared().view()->scaleX(), 1080.0f / 768.0f);
    EXPECT_FLOAT_EQ(Director::shared().view()->scaleY(), 2160.0f / 1024.0f);
}

TEST_F(HeadlessLoop, WaitsInWholeFramesOfASixtiethOfASecond) {
    EXPECT_EQ(loop->wait(1.0), 60);
    // 0.032 s is 1.92 frames and is rounded up to whole ones.
    EXPECT_EQ(loop->wait(0.032), 2);
    EXPECT_EQ(loop->frames(3), 3);
    // 60 + 2 + 3: waits and single frames share one count.
    EXPECT_EQ(Director::shared().frameCount(), 65u);
    EXPECT_NEAR(Director::shared().totalTime(), 65.0 / 60.0, 1e-5);
    EXPECT_NEAR(stage::EventLog::shared().time(), 65.0 / 60.0, 1e-5);
}

TEST_F(HeadlessLoop, ATapIsDownInOneFrameAndUpInTheNext) {
    stage::Scene* scene = stage::Scene::create();
    Director::shared().runWithScene(scene);
    stage::EventListenerTouch* listener = stage::EventListenerTouch::create();
    std::vector<std::uint64_t> frames;
    listener->onTouchBegan = [&](stage::Touch*) {
        frames.push_back(Director::shared().frameCount());
        // Returns true to claim the touch, whose end is then expected here too.
        return true;
    };
    listener->onTouchEnded = [&](stage::Touch* touch) {
        frames.push_back(Director::shared().frameCount());
        EXPECT_EQ(touch->location(), stage::Vec2(384, 100));
    };
    stage::EventDispatcher::shared().addListener(listener, scene);

    // The call itself runs the frame with the press; the release waits for the frame after it.
    loop->tap({384, 100});
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1}));
    loop->frames(1);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(HeadlessLoop, TheBackgroundAndForegroundReachTheApp) {
    LifecycleApp app(journal);
    loop->launch(app);
    stage::Node* mover = stage::Node::create();
    Director::shared().runningScene()->addChild(mover);
    int ticks = 0;
    mover->schedule([&](float) { ++ticks; }, "count");

    loop->frames(2);
    loop->enterBackground();
    loop->frames(10);
    // Ten frames in the background add no tick, and the return does not make up for them: one
    // frame then gives one tick.
    EXPECT_EQ(ticks, 2);
    loop->enterForeground();
    loop->frames(1);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(journal, (Journal{"attributes", "launched", "background", "foreground"}));
}

TEST(HeadlessLoopRenderer, DrawsWithANullRendererOfItsOwnWhenGivenNone) {
    Director::shared().reset();
    {
        stage::HeadlessLoop loop;
        Director::shared().runWithScene(stage::Scene::create());
        loop.frames(4);
        auto* renderer = dynamic_cast<stage::NullRenderer*>(&loop.renderer());
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->framesBegun(), 4);
        // The loop registers its renderer with the Director and withdraws it when destroyed;
        // otherwise the Director would hold a dangling pointer after the block.
        EXPECT_EQ(Director::shared().renderer(), renderer);
    }
    EXPECT_EQ(Director::shared().renderer(), nullptr);
    Director::shared().reset();
}

} // namespace
