// The engine's tree and scheduler operations at 1k, 10k and 100k elements: each reports its cost per
// element (items_per_second), so growth faster than linear shows as a falling rate.
#include "engine/base/ref.h"
#include "engine/core/scheduler.h"
#include "engine/scene/node.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace stage;

// A running parent with `count` children, none of them scheduling anything.
RefPtr<Node> makeParent(int count, std::vector<Node*>* children = nullptr) {
    RefPtr<Node> parent = Node::create();
    parent->onEnter();
    for (int i = 0; i < count; ++i) {
        Node* child = Node::create();
        parent->addChild(child, i % 7 - 3);
        if (children)
            children->push_back(child);
    }
    // Settled, as a frame's drawing leaves it.
    benchmark::DoNotOptimize(parent->getChildren().data());
    AutoreleasePool::shared().drain();
    return parent;
}

void perElement(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RemoveAllChildrenScale(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        RefPtr<Node> parent = makeParent(count);
        state.ResumeTiming();
        parent->removeAllChildren();
        state.PauseTiming();
        AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    perElement(state);
}

void BM_RemoveFromParentScale(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::mt19937 random(7);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Node*> children;
        RefPtr<Node> parent = makeParent(count, &children);
        std::shuffle(children.begin(), children.end(), random);
        state.ResumeTiming();
        for (Node* child : children)
            child->removeFromParent();
        state.PauseTiming();
        AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    perElement(state);
}

void BM_AddChildMixedZScale(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::mt19937 random(11);
    std::uniform_int_distribution<int> z(-50, 50);
    for (auto _ : state) {
        state.PauseTiming();
        RefPtr<Node> parent = Node::create();
        parent->onEnter();
        std::vector<RefPtr<Node>> nodes;
        std::vector<int> zs;
        for (int i = 0; i < count; ++i) {
            nodes.emplace_back(Node::create());
            zs.push_back(z(random));
        }
        AutoreleasePool::shared().drain();
        state.ResumeTiming();
        for (int i = 0; i < count; ++i)
            parent->addChild(nodes[static_cast<std::size_t>(i)].get(), zs[static_cast<std::size_t>(i)]);
        // The order is settled where it is used: the first walk of the children.
        benchmark::DoNotOptimize(parent->getChildren().front().get());
        state.PauseTiming();
        parent->removeAllChildren();
        nodes.clear();
        AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    perElement(state);
}

void BM_ScheduleUpdateScale(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Node*> children;
    RefPtr<Node> parent = makeParent(count, &children);
    for (auto _ : state) {
        for (Node* child : children)
            child->scheduleUpdate();
        for (Node* child : children)
            child->unscheduleUpdate();
        // The scheduler drops dead entries at its next tick; that belongs to the operation.
        Scheduler::shared().tick(0.0f);
    }
    perElement(state);
}

void BM_TimerOnScheduledTargetScale(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Node*> children;
    RefPtr<Node> parent = makeParent(count, &children);
    for (Node* child : children)
        child->scheduleUpdate();
    for (auto _ : state) {
        for (Node* child : children)
            child->scheduleOnce([](float) {}, 1.0f, "later");
        for (Node* child : children)
            child->unschedule("later");
        Scheduler::shared().tick(0.0f);
    }
    perElement(state);
    for (Node* child : children)
        child->unscheduleUpdate();
}

void BM_NamedTimersScale(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back("timer " + std::to_string(i));
    RefPtr<Node> node = makeParent(0);
    for (auto _ : state) {
        for (const std::string& key : keys)
            node->schedule([](float) {}, key, 1.0f);
        for (const std::string& key : keys)
            node->unschedule(key);
        Scheduler::shared().tick(0.0f);
    }
    perElement(state);
}

// Not the engine: the memory pattern of removing children in random order over plain memory, as a
// yardstick for that row. Blocks the size of a node, made one after another, are visited in shuffled
// order; each visit reads the block and clears its slot in a list of pointers (the two places a
// removal must touch), and the next visit waits for it, as an operation too long to overlap with the
// next one does. Its cost per element at 100k over 1k is what the memory adds, whatever the code.
struct NodeSizedBlock {
    std::size_t slot = 0;
    std::size_t zero = 0;
    std::byte rest[sizeof(Node) - 2 * sizeof(std::size_t)];
};

void BM_ShuffledTouchReferenceScale(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::mt19937 random(7);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<NodeSizedBlock>> blocks;
        std::vector<NodeSizedBlock*> slots;
        for (int i = 0; i < count; ++i) {
            blocks.push_back(std::make_unique<NodeSizedBlock>());
            blocks.back()->slot = static_cast<std::size_t>(i);
            slots.push_back(blocks.back().get());
        }
        std::vector<std::size_t> order(slots.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), random);
        state.ResumeTiming();
        std::size_t carry = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            NodeSizedBlock* block = blocks[order[i] + carry].get();
            slots[block->slot] = nullptr;
            carry = block->zero;
        }
        benchmark::DoNotOptimize(slots.data());
        benchmark::ClobberMemory();
        state.PauseTiming();
        blocks.clear();
        state.ResumeTiming();
    }
    perElement(state);
}

#define SCALE_BENCHMARK(name)                                                                                \
    BENCHMARK(name)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)

SCALE_BENCHMARK(BM_RemoveAllChildrenScale);
SCALE_BENCHMARK(BM_RemoveFromParentScale);
SCALE_BENCHMARK(BM_AddChildMixedZScale);
SCALE_BENCHMARK(BM_ScheduleUpdateScale);
SCALE_BENCHMARK(BM_TimerOnScheduledTargetScale);
SCALE_BENCHMARK(BM_NamedTimersScale);
SCALE_BENCHMARK(BM_ShuffledTouchReferenceScale);

} // namespace
