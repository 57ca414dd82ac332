/*
 * Checks who owns what while an Engine lives, and what is left when it goes, through the shared()
 * accessors of the services. Teardown is measured with Ref::liveCount(): it is read before a busy
 * world is built and must be back at the same number after the engine is destroyed or shut down.
 * Nested engines are told apart by the addresses shared() returns and by which event log receives
 * a line. The table-driven test reads engine.liveCounts() around the start and end of each counted
 * thing. Which service shared() reaches depends on the innermost living Engine, so every test
 * constructs one before touching a service.
 */
#include "engine/core/engine.h"

#include "engine/action/move_by.h"
#include "engine/action/repeat_forever.h"
#include "engine/backend/headless/headless_loop.h"
#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/event_listener_key.h"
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

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace stage {
namespace {

// A scene in the middle of a fade, with actions, timers, a listener, a cached picture and an object
// only the pool holds: everything an engine has to let go of.
void buildBusyWorld(HeadlessLoop& loop) {
    // Four bytes per pixel: 4 x 4 x 4 = 64. The texture is later held by both the cache and the
    // sprite.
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
    // Lets the first scene run before it is replaced, so the fade has a running scene to leave.
    loop.frames(3);
    Director::shared().replaceScene(TransitionFade::create(1.0f, Scene::create()));
    loop.frames(10);
    // No frame follows, so the pool still holds this node when the caller starts tearing down.
    Node::create();
}

TEST(Engine, TeardownFreesEverythingItOwns) {
    // Read before the Engine exists, so objects the engine makes for itself have to be gone as
    // well.
    const std::size_t before = Ref::liveCount();
    {
        Engine engine;
        // Declared after the engine and therefore destroyed before it. The world is left for the
        // engine's destructor to release.
        HeadlessLoop loop;
        buildBusyWorld(loop);
        // Guards the final comparison: if the world had not been built, the count would match
        // without proving anything.
        ASSERT_GT(Ref::liveCount(), before + 5);
    }
    EXPECT_EQ(Ref::liveCount(), before);
}

// Unlike the teardown test, the engine outlives the check here: shared() must still answer after
// shutDown(), with emptied services.
TEST(Engine, ShutDownEndsScenesAndPutsBuiltInServicesBack) {
    Engine engine;
    // A stack object, so the engine can only borrow it. It is also destroyed before the engine,
    // which is why the engine must stop pointing to it first.
    RecordingAudio mine;
    engine.setAudio(&mine);
    EXPECT_EQ(&Audio::shared(), &mine);
    // Read after the engine is built, so what the engine keeps through shutDown() is part of the
    // baseline.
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
    // Kept across the inner engine's life to show that the same director object returns, not a new
    // one.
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
    // Still one: the line logged under the inner engine was never passed on to the outer log.
    EXPECT_EQ(outer.eventLog().count("log"), 1u);
}

// What the engine has alive, less the objects of every kind (those are checked by the teardown tests).
LiveCounts withoutObjects(LiveCounts counts) {
    counts.objects = 0;
    return counts;
}

// Growth of the five specific counts. The objects count is not filled in, which does no harm
// because describe() does not print it.
LiveCounts grownBy(const LiveCounts& now, const LiveCounts& before) {
    LiveCounts grown;
    grown.nodes = now.nodes - before.nodes;
    grown.textures = now.textures - before.textures;
    grown.listeners = now.listeners - before.listeners;
    grown.timers = now.timers - before.timers;
    grown.actions = now.actions - before.actions;
    return grown;
}

// Comparing text instead of structs makes a failed check print every count with its name.
std::string describe(const LiveCounts& c) {
    return "nodes " + std::to_string(c.nodes) + ", textures " + std::to_string(c.textures) + ", listeners " +
           std::to_string(c.listeners) + ", timers " + std::to_string(c.timers) + ", actions " +
           std::to_string(c.actions);
}

// Each way a counted thing starts on a node of a running scene, and a way it ends: the counts rise
// by what it made and come back down when it ends.
TEST(Engine, LiveCountsRiseAndFallWithWhatTheyCount) {
    // One row of the table. The counts are compared with grows right after start, before any frame
    // runs; then end is called and framesToEnd frames pass before the counts must be back at the
    // baseline.
    struct Case {
        const char* what;
        std::function<void(Node*)> start;
        LiveCounts grows;
        std::function<void(Node*)> end;
        int framesToEnd;
    };
    // The order of the arguments is the order describe() prints: nodes, textures, listeners,
    // timers, actions.
    auto counts = [](std::size_t nodes, std::size_t textures, std::size_t listeners, std::size_t timers,
                     std::size_t actions) {
        LiveCounts c;
        c.nodes = nodes;
        c.textures = textures;
        c.listeners = listeners;
        c.timers = timers;
        c.actions = actions;
        return c;
    };
    // For things that end by themselves: only the frames that follow bring the count down.
    auto nothing = [](Node*) {};
    // In the row with three firings, the last argument of schedule counts the repeats after the
    // first firing, so 2 gives three.
    const Case cases[] = {
        {"a one-shot timer that fires", [](Node* n) { n->scheduleOnce([](float) {}, 0.1f, "once"); },
         counts(0, 0, 0, 1, 0), nothing, 10},
        {"a timer with three firings", [](Node* n) { n->schedule([](float) {}, "thrice", 0.02f, 2); },
         counts(0, 0, 0, 1, 0), nothing, 10},
        {"a timer scheduled twice under one key, unscheduled",
         [](Node* n) {
             // The second call under the same key replaces or updates the first timer, so the
             // count grows by one, not two.
             n->schedule([](float) {}, "again", 0.5f);
             n->schedule([](float) {}, "again", 0.25f);
         },
         counts(0, 0, 0, 1, 0), [](Node* n) { n->unschedule("again"); }, 1},
        {"an update scheduled twice, unscheduled",
         [](Node* n) {
             n->scheduleUpdate();
             n->scheduleUpdate(3);
         },
         counts(0, 0, 0, 1, 0), [](Node* n) { n->unscheduleUpdate(); }, 1},
        {"an update and two timers, all unscheduled at once",
         [](Node* n) {
             // A scheduled update counts as a timer too: one update and two callbacks make three.
             n->scheduleUpdate();
             n->schedule([](float) {}, "a", 0.5f);
             n->schedule([](float) {}, "b", 0.0f);
         },
         counts(0, 0, 0, 3, 0), [](Node* n) { n->unscheduleAllCallbacks(); }, 1},
        {"a timer that unschedules everything of its node",
         [](Node* n) {
             n->schedule([](float) {}, "other", 1.0f);
             // The callback removes its own timer while it is running, along with "other", which
             // is not due for a second.
             n->schedule([n](float) { n->unscheduleAllCallbacks(); }, "last", 0.0f);
         },
         counts(0, 0, 0, 2, 0), nothing, 2},
        {"an action that ends by itself",
         [](Node* n) {
             n->runAction(MoveBy::create(0.1f, {5.0f, 0.0f}));
         },
         counts(0, 0, 0, 0, 1), nothing, 10},
        {"two endless actions, stopped",
         [](Node* n) {
             // A RepeatForever and the MoveBy inside it count as one action, so two calls give
             // two.
             n->runAction(RepeatForever::create(MoveBy::create(1.0f, {5.0f, 0.0f})));
             n->runAction(RepeatForever::create(MoveBy::create(1.0f, {0.0f, 5.0f})));
         },
         counts(0, 0, 0, 0, 2), [](Node* n) { n->stopAllActions(); }, 1},
        {"a listener, removed",
         [](Node* n) { EventDispatcher::shared().addListener(EventListenerKey::create(), n); },
         counts(0, 0, 1, 0, 0), [](Node* n) { EventDispatcher::shared().removeListenersForNode(n); }, 1},
        {"a child with a picture, an action, a timer and a listener, removed from the tree",
         [](Node* n) {
             // After this only the sprite and the pool hold the picture, so removing the child
             // must free the texture too.
             Texture* picture = Texture::create(2, 2, std::vector<std::uint8_t>(16, 255), "child.png");
             Sprite* child = Sprite::createWithTexture(picture);
             n->addChild(child);
             child->runAction(RepeatForever::create(MoveBy::create(1.0f, {5.0f, 0.0f})));
             child->schedule([](float) {}, "tick", 0.5f);
             EventDispatcher::shared().addListener(EventListenerKey::create(), child);
         },
         counts(1, 1, 1, 1, 1), [](Node* n) { n->removeAllChildren(); }, 1},
        {"a cached picture, removed from the cache",
         [](Node*) {
             TextureCache::shared().add(
                 "cached.png", Texture::create(2, 2, std::vector<std::uint8_t>(16, 255), "cached.png"));
         },
         counts(0, 1, 0, 0, 0), [](Node*) { TextureCache::shared().remove("cached.png"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh engine for each row, so leftovers of one case cannot shift the baseline of the
        // next.
        Engine engine;
        HeadlessLoop loop;
        Scene* scene = Scene::create();
        Node* node = Node::create();
        scene->addChild(node);
        Director::shared().runWithScene(scene);
        // Gets the scene running before the baseline is read, so that set-up work does not show up
        // as growth.
        loop.frames(1);
        const LiveCounts before = engine.liveCounts();
        c.start(node);
        EXPECT_EQ(describe(grownBy(engine.liveCounts(), before)), describe(c.grows));
        c.end(node);
        loop.frames(c.framesToEnd);
        EXPECT_EQ(describe(withoutObjects(engine.liveCounts())), describe(withoutObjects(before)));
    }
}

} // namespace
} // namespace stage
