/*
 * Gives scene tests an engine, a scene that has already been entered and a loop they step by hand.
 * Each step ticks the scheduler and then drains the autorelease pool, so an object released during
 * a frame survives until that frame ends.
 */
#pragma once

#include "engine/base/ref.h"
#include "engine/core/engine.h"
#include "engine/core/scheduler.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace stage::test {

constexpr float kFrame = 1.0f / 60.0f;

// Counts destructions, for ownership tests.
class Probe : public Node {
public:
    // The probe belongs to the pool at first, so it must be added to a parent or retained before
    // the next drain.
    static Probe* create(int* destroyed) {
        Probe* probe = new Probe(destroyed);
        probe->autorelease();
        return probe;
    }

protected:
    explicit Probe(int* destroyed) : m_destroyed(destroyed) {}
    ~Probe() override { ++*m_destroyed; }

private:
    // Borrowed from the test and written by the destructor, so the counter must outlive the probe.
    int* m_destroyed;
};

// A running scene and the frame loop's tick-then-drain, as the director does it.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_engine = std::make_unique<Engine>();
        m_scene = Scene::create();
        m_scene->onEnter();
    }

    // Undoes SetUp in reverse, so the scene exits, is cleaned up and is released while the engine
    // still exists.
    void TearDown() override {
        m_scene->onExit();
        m_scene->cleanup();
        m_scene.reset();
        m_engine.reset();
    }

    Scene* scene() const { return m_scene.get(); }

    static void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            Scheduler::shared().tick(dt);
            AutoreleasePool::shared().drain();
        }
    }

    // A node added to the running scene.
    Node* addNode() {
        Node* node = Node::create();
        m_scene->addChild(node);
        return node;
    }

private:
    std::unique_ptr<Engine> m_engine;
    RefPtr<Scene> m_scene;
};

} // namespace stage::test
