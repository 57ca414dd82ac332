#pragma once

#include "app/game_state.h"

#include "engine/backend/headless/headless_loop.h"
#include "engine/base/event_log.h"
#include "engine/core/director.h"
#include "engine/core/engine.h"
#include "engine/core/event_dispatcher.h"
#include "engine/platform/audio.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/host_calls.h"
#include "engine/platform/recording_audio.h"
#include "engine/platform/recording_host.h"
#include "engine/platform/recording_prompter.h"
#include "engine/platform/settings_store.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace game::test {

// The whole game world as at process start, driven frame by frame through the headless loop: an
// engine of the test's own with a recording host and audio, an in-memory settings store and an asset
// folder of the test's own, and fresh game globals.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_engine = std::make_unique<stage::Engine>();
        stage::SettingsStore::shared().openInMemory();
        resetGameState();
        m_assets = std::filesystem::temp_directory_path() /
                   ("quillmere-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(++s_runs));
        std::filesystem::create_directories(m_assets);
        stage::FileUtils::shared().setAssetFolder(m_assets.string());
        m_engine->setAudio(&audio);
        m_engine->setHostCalls(&host);
        m_engine->setPrompter(&prompter);
        loop = std::make_unique<stage::HeadlessLoop>();
    }

    void TearDown() override {
        loop.reset();
        m_engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_assets, ignored);
        resetGameState();
    }

    // A sound file the recording audio accepts.
    void addSound(const std::string& name) { std::ofstream(m_assets / name, std::ios::binary) << "ID3"; }
    void addSounds(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            addSound(name);
    }

    // A picture of the given size under `name`.
    static stage::Texture* addPicture(const std::string& name, int width, int height) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height) * 4, 255);
        stage::Texture* texture = stage::Texture::create(width, height, std::move(pixels), name);
        stage::TextureCache::shared().add(name, texture);
        return texture;
    }

    void writeAsset(const std::string& name, const std::string& contents) {
        std::ofstream(m_assets / name, std::ios::binary) << contents;
    }

    static stage::EventLog& events() { return stage::EventLog::shared(); }
    static stage::Director& director() { return stage::Director::shared(); }
    static stage::EventDispatcher& dispatcher() { return stage::EventDispatcher::shared(); }

    // A scene holding only an empty layer, running and past its first frame; the layer.
    stage::Layer* runEmptyLayer() {
        stage::Scene* scene = stage::Scene::create();
        stage::Layer* layer = stage::Layer::create();
        scene->addChild(layer);
        director().runWithScene(scene);
        loop->frames(1);
        return layer;
    }

    // The first descendant sprite showing `image`, depth first; null when there is none.
    static stage::Sprite* sprite(const stage::Node* root, const std::string& image) {
        for (const auto& child : root->getChildren()) {
            if (auto* s = dynamic_cast<stage::Sprite*>(child.get()); s && s->getImageName() == image)
                return s;
            if (stage::Sprite* found = sprite(child.get(), image))
                return found;
        }
        return nullptr;
    }

    // The first descendant label showing `text`, depth first; null when there is none.
    static stage::Label* label(const stage::Node* root, const std::string& text) {
        for (const auto& child : root->getChildren()) {
            if (auto* l = dynamic_cast<stage::Label*>(child.get()); l && l->getString() == text)
                return l;
            if (stage::Label* found = label(child.get(), text))
                return found;
        }
        return nullptr;
    }

    // The files of the `sound` events since the mark, in order.
    static std::vector<std::string> soundsSinceMark() {
        std::vector<std::string> files;
        const auto& all = events().events();
        for (std::size_t i = events().markIndex(); i < all.size(); ++i)
            if (all[i].kind == "sound")
                files.push_back(all[i].field("file")->text());
        return files;
    }

    // The files of the `sound` events since the mark with the game time each was played at.
    static std::vector<std::pair<std::string, double>> timedSoundsSinceMark() {
        std::vector<std::pair<std::string, double>> sounds;
        const auto& all = events().events();
        for (std::size_t i = events().markIndex(); i < all.size(); ++i)
            if (all[i].kind == "sound")
                sounds.emplace_back(all[i].field("file")->text(), all[i].t);
        return sounds;
    }

    // Kinds of the events since the mark that are among `kinds`, in order.
    static std::vector<std::string> kindsSinceMark(const std::vector<std::string>& kinds) {
        std::vector<std::string> found;
        const auto& all = events().events();
        for (std::size_t i = events().markIndex(); i < all.size(); ++i)
            for (const std::string& kind : kinds)
                if (all[i].kind == kind)
                    found.push_back(kind == "sound" ? all[i].field("file")->text() : kind);
        return found;
    }

    // How many times the game called this host method.
    std::size_t hostCalls(const std::string& method) const {
        std::size_t n = 0;
        for (const auto& call : host.calls())
            if (call.method == method)
                ++n;
        return n;
    }
    std::size_t interstitials() const { return hostCalls("displayInterstitial"); }

    stage::RecordingAudio audio;
    stage::RecordingHost host;
    stage::RecordingPrompter prompter;
    std::unique_ptr<stage::HeadlessLoop> loop;

private:
    static inline int s_runs = 0;
    std::unique_ptr<stage::Engine> m_engine;
    std::filesystem::path m_assets;
};

} // namespace game::test
