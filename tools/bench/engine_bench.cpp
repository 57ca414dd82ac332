// Engine update cost: a frame of the scheduler and action manager over many busy nodes, and building
// the draw order that rendering and touch dispatch share.
#include "engine/action/delay_time.h"
#include "engine/action/fade_to.h"
#include "engine/action/move_by.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_by.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/base/ref.h"
#include "engine/core/scheduler.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace stage;

// A fixed step, so each iteration advances the same game time however long it really takes.
constexpr float kFrame = 1.0f / 60.0f;

// A running scene of `count` nodes in groups of 100 under layers, as screens nest them.
RefPtr<Scene> makeScene(int count) {
    RefPtr<Scene> scene = Scene::create();
    Layer* layer = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) {
            layer = Layer::create();
            scene->addChild(layer, i % 3);
        }
        Node* node = Node::create();
        node->setContentSize({32, 32});
        node->setPosition(static_cast<float>(i % 768), static_cast<float>(i % 1024));
        // Node z runs from -2 to 2 and layer z from 0 to 2, so siblings are not added in drawing
        // order.
        layer->addChild(node, i % 5 - 2);
    }
    // Entered by hand, as no director runs this scene; finish() is the counterpart.
    scene->onEnter();
    // Releases what the create calls left in the pool here, so the first timed frame does not pay
    // for it. The RefPtr keeps the scene.
    AutoreleasePool::shared().drain();
    return scene;
}

// Relies on the two levels makeScene builds: the scene's children are layers, and their children
// are the nodes visited.
void forEachLeaf(Scene* scene, auto fn) {
    for (const RefPtr<Node>& layer : scene->getChildren())
        for (const RefPtr<Node>& node : layer->getChildren())
            fn(node.get());
}

void finish(Scene* scene) {
    scene->onExit();
    scene->cleanup();
}

void BM_ActionFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RefPtr<Scene> scene = makeScene(count);
    int i = 0;
    forEachLeaf(scene.get(), [&](Node* node) {
        // The first move lasts 0.40 to 0.46 s depending on the node, so a round takes 1.65 to 1.71
        // s and the nodes drift apart instead of all changing step in the same frame. The two
        // moves cancel out, so nodes do not wander off over a long run.
        node->runAction(RepeatForever::create(Sequence::create({
            MoveBy::create(0.4f + 0.01f * static_cast<float>(i++ % 7), {10, 5}),
            ScaleTo::create(0.3f, 1.2f),
            DelayTime::create(0.1f),
            RotateBy::create(0.25f, 90),
            FadeTo::create(0.2f, 128),
            MoveBy::create(0.4f, {-10, -5}),
        })));
    });
    for (auto _ : state) {
        Scheduler::shared().tick(kFrame);
        AutoreleasePool::shared().drain();
    }
    // Makes the reported rate nodes per second, comparable between the two counts.
    state.SetItemsProcessed(state.iterations() * count);
    finish(scene.get());
}
BENCHMARK(BM_ActionFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The nodes run no actions, only an overridden update, so this measures the scheduler's per-node
// calls.
void BM_UpdateFrame(benchmark::State& state) {
    class Spinner : public Node {
    public:
        void update(float dt) override { setRotation(getRotation() + 90 * dt); }
    };
    const int count = static_cast<int>(state.range(0));
    RefPtr<Scene> scene = Scene::create();
    for (int i = 0; i < count; ++i) {
        // This reference ends with each round of the loop; from then on the scene keeps the node.
        RefPtr<Node> node = RefPtr<Node>::adopt(new Spinner());
        scene->addChild(node.get());
        node->scheduleUpdate();
    }
    scene->onEnter();
    for (auto _ : state) {
        Scheduler::shared().tick(kFrame);
        AutoreleasePool::shared().drain();
    }
    state.SetItemsProcessed(state.iterations() * count);
    finish(scene.get());
}
BENCHMARK(BM_UpdateFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DrawOrder(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RefPtr<Scene> scene = makeScene(count);
    // A few popups on top, as overlays use global z.
    int i = 0;
    // One node in 500 is raised, so 20 of 10000.
    forEachLeaf(scene.get(), [&](Node* node) {
        if (++i % 500 == 0)
            node->setGlobalZOrder(1);
    });
    const bool withGlobalZ = state.range(1) != 0;
    // The second argument picks the variant: with 0 every node goes back to global z 0, so both
    // runs order the same tree.
    if (!withGlobalZ)
        forEachLeaf(scene.get(), [](Node* node) { node->setGlobalZOrder(0); });
    DrawOrder order;
    for (auto _ : state) {
        order.build(scene.get());
        // Keeps the compiler from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(order.entries().data());
    }
    // Counts the entries of the last build, not the nodes asked for.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(order.size()));
    finish(scene.get());
}
BENCHMARK(BM_DrawOrder)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

} // namespace
