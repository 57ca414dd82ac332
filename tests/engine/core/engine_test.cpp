#include "engine/core/engine.h"

#include "engine/action/move_by.h"
#include "engine/action/repeat_forever.h"
#include "engine/backend/headless/headless_loop.h"
#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/event_listener_touch.h"
#include "engine/core/transition_fade.h"
#include "engine/platform/audio.h"
#include "engine/platform/recording_audio.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace stage {
namespace {

// A scene in the middle of a fade, with actions, timers, a listener, a cached picture and an object
// only the pool holds: everything an engine has to let go of.
void buildBusyWorld(HeadlessLoop& loop) {
    Texture* picture = Texture::create(4, 4, std::vector<std::uint8_t>(64, 255), "pic.png");
    TextureCache::shared().add("pic.png", picture);
    Scene* first = Scene::create();
    Layer* layer = Layer::create();
    first->addChild(layer);
    Sprite* sprite = Sprite::createWithTexture(picture);
    layer->addChild(sprite);
    sprite->runAction(RepeatForever::create(MoveBy::create(1.0f, {10.0f, 0.0f})));
    sprite->schedule([](float) {}, "tick", 0.5f);
    EventListenerTouch* touches = EventListenerTouch::create();
    touches->onTouchBegan = [](Touch*) { return true; };
    EventDispatcher::shared().addListener(touches, sprite);
    Director::shared().runWithScene(first);
    loop.frames(3);
    Director::shared().replaceScene(TransitionFade::create(1.0f, Scene::create()));
    loop.frames(10);
    Node::create();
}

TEST(Engine, TeardownFreesEverythingItOwns) {
    const std::size_t before = Ref::liveCount();
    {
        Engine engine;
        HeadlessLoop loop;
        buildBusyWorld(loop);
        ASSERT_GT(Ref::liveCount(), before + 5);
    }
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST(Engine, ShutDownEndsScenesAndPutsBuiltInServicesBack) {
    Engine engine;
    RecordingAudio mine;
    engine.setAudio(&mine);
    EXPECT_EQ(&Audio::shared(), &mine);
    const std::size_t before = Ref::liveCount();
    {
        HeadlessLoop loop;
        buildBusyWorld(loop);
    }
    engine.shutDown();
    EXPECT_EQ(Ref::liveCount(), before);
    EXPECT_EQ(Director::shared().runningScene(), nullptr);
    EXPECT_EQ(TextureCache::shared().size(), 0u);
    EXPECT_EQ(EventDispatcher::shared().listenerCount(), 0u);
    EXPECT_NE(&Audio::shared(), &mine);
}

TEST(Engine, InnermostEngineServesAndTheOuterOneComesBack) {
    Engine outer;
    EXPECT_EQ(&Engine::current(), &outer);
    Director& outerDirector = Director::shared();
    {
        Engine inner;
        EXPECT_EQ(&Engine::current(), &inner);
        EXPECT_EQ(&Director::shared(), &inner.director());
        EXPECT_NE(&Director::shared(), &outerDirector);
        log("test", "inside");
        EXPECT_EQ(inner.eventLog().count("log"), 1u);
        EXPECT_EQ(outer.eventLog().count("log"), 0u);
    }
    EXPECT_EQ(&Engine::current(), &outer);
    EXPECT_EQ(&Director::shared(), &outerDirector);
    // The log lines come back to the outer engine's log.
    log("test", "outside");
    EXPECT_EQ(outer.eventLog().count("log"), 1u);
}

} // namespace
} // namespace stage
