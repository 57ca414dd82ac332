// Input dispatch: one touch asked of 1,000 listeners spread over a scene, top to bottom, as a screen
// full of buttons, overlays and layers would have them.
#include "engine/base/ref.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/event_listener_touch.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace stage;

constexpr int kListeners = 1000;

// 1,000 nodes with a listener each, in 10 layers of 100; only the bottom node claims when `claimLast`.
struct Crowd {
    RefPtr<Scene> scene;
    EventDispatcher dispatcher;
    int asked = 0;

    explicit Crowd(bool claimLast) {
        scene = Scene::create();
        Node* first = nullptr;
        Layer* layer = nullptr;
        for (int i = 0; i < kListeners; ++i) {
            if (i % 100 == 0) {
                layer = Layer::create();
                scene->addChild(layer, i / 100);
            }
            Node* node = Node::create();
            node->setContentSize({32, 32});
            layer->addChild(node, i % 5 - 2);
            if (!first)
                first = node;
            EventListenerTouch* listener = EventListenerTouch::create();
            bool claims = claimLast && node == first;
            listener->onTouchBegan = [this, claims](Touch*) {
                ++asked;
                return claims;
            };
            listener->onTouchEnded = [this](Touch*) { ++asked; };
            dispatcher.addListener(listener, node);
        }
        scene->onEnter();
        AutoreleasePool::shared().drain();
    }
    ~Crowd() {
        scene->onExit();
        scene.reset();
        AutoreleasePool::shared().drain();
    }
};

void BM_TouchThroughListeners(benchmark::State& state) {
    Crowd crowd(state.range(0) != 0);
    for (auto _ : state) {
        crowd.dispatcher.dispatchTouch(crowd.scene.get(), TouchPhase::Began, 0, {100, 100});
        crowd.dispatcher.dispatchTouch(crowd.scene.get(), TouchPhase::Ended, 0, {100, 100});
    }
    benchmark::DoNotOptimize(crowd.asked);
    state.counters["listeners"] = kListeners;
}
// 0: nobody claims (every listener is asked); 1: the bottom listener claims and gets the end.
BENCHMARK(BM_TouchThroughListeners)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
