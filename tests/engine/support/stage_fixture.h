#pragma once

#include "engine/backend/headless/headless_loop.h"
#include "engine/base/event_log.h"
#include "engine/core/director.h"
#include "engine/core/engine.h"
#include "engine/core/event_dispatcher.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace stage::test {

using Journal = std::vector<std::string>;

// A scene that writes its enter, exit and end into a journal.
class ProbeScene : public Scene {
public:
    static ProbeScene* create(std::string name, Journal* journal) {
        auto* scene = new ProbeScene(std::move(name), journal);
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        m_journal->push_back("enter " + m_name);
        Scene::onEnter();
    }
    void onExit() override {
        m_journal->push_back("exit " + m_name);
        Scene::onExit();
    }

protected:
    ProbeScene(std::string name, Journal* journal) : m_name(std::move(name)), m_journal(journal) {}
    ~ProbeScene() override { m_journal->push_back("free " + m_name); }

private:
    std::string m_name;
    Journal* m_journal;
};

// A node that notes where it was drawn and when it ended.
class ProbeNode : public Node {
public:
    static ProbeNode* create(std::string name, Journal* journal) {
        auto* node = new ProbeNode(std::move(name), journal);
        node->autorelease();
        return node;
    }
    void draw(Renderer&, const AffineTransform& toScene) override {
        ++draws;
        lastDrawnAt = toScene.apply({0, 0});
    }

    int draws = 0;
    Vec2 lastDrawnAt;

protected:
    ProbeNode(std::string name, Journal* journal) : m_name(std::move(name)), m_journal(journal) {}
    ~ProbeNode() override { m_journal->push_back("free " + m_name); }

private:
    std::string m_name;
    Journal* m_journal;
};

// Keeps what the last frame drew and counts frames.
class RecordingRenderer final : public Renderer {
public:
    void beginFrame(Size size, Color4F) override {
        ++frames;
        frameSize = size;
        quads.clear();
        quadSpans.clear();
        textures.clear();
        if (journal)
            journal->push_back("render");
    }
    void endFrame() override {}
    void drawQuad(Texture* texture, const Vertex (&quad)[4], BlendFunc) override {
        if (texture)
            textures.push_back(texture);
        else {
            quads.push_back(quad[0].color);
            quadSpans.push_back({quad[0].position, quad[3].position});
        }
    }
    void drawTriangles(Texture*, const Vertex*, std::size_t, BlendFunc) override {}
    void pushTarget(RenderTarget&, bool, Color4F) override {}
    void popTarget() override {}
    void clearTarget(RenderTarget&, Color4F) override {}
    bool readFrame(int&, int&, std::uint8_t*, std::size_t) override { return false; }
    int drawCallsThisFrame() const override { return static_cast<int>(quads.size() + textures.size()); }

    int frames = 0;
    // The area the frame spans, as the director began it.
    Size frameSize;
    // Colours of the untextured quads (and their first and last corners) and the textures of the
    // others, this frame.
    std::vector<Color4B> quads;
    std::vector<std::pair<Vec2, Vec2>> quadSpans;
    std::vector<Texture*> textures;
    Journal* journal = nullptr;
};

// A plain picture of the given size kept in the shared texture cache under `name`.
inline Texture* addPicture(const std::string& name, int width, int height) {
    Texture* texture = Texture::create(
        width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 255), name);
    TextureCache::shared().add(name, texture);
    return texture;
}

// An engine of the test's own, as at start-up, driven by a headless loop.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_engine = std::make_unique<Engine>();
        loop = std::make_unique<HeadlessLoop>(&renderer);
    }
    void TearDown() override {
        loop.reset();
        m_engine.reset();
    }

    static Director& director() { return Director::shared(); }
    static EventDispatcher& dispatcher() { return EventDispatcher::shared(); }

    RecordingRenderer renderer;
    std::unique_ptr<HeadlessLoop> loop;
    Journal journal;

private:
    std::unique_ptr<Engine> m_engine;
};

} // namespace stage::test
