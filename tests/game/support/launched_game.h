#pragma once

#include "app/GameApplication.h"
#include "app/game_state.h"

#include "engine/backend/headless/headless_loop.h"
#include "engine/core/director.h"
#include "engine/core/engine.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/recording_audio.h"
#include "engine/platform/recording_host.h"
#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>

#include <memory>

namespace game::test {

// The game launched on its real content, as at process start: an engine of the test's own with a
// recording host and audio, an in-memory settings store and fresh game globals. `beforeLaunch` is
// for what must be in place before the first scene (a picture source, the log's keeping).
class LaunchedGame : public ::testing::Test {
protected:
    void SetUp() override {
        m_engine = std::make_unique<stage::Engine>();
        stage::SettingsStore::shared().openInMemory();
        resetGameState();
        stage::FileUtils::shared().setAssetFolder(QUILLMERE_ASSETS);
        beforeLaunch();
        m_engine->setAudio(&m_audio);
        m_engine->setHostCalls(&m_host);
        m_loop = std::make_unique<stage::HeadlessLoop>();
        applicationMain();
        ASSERT_TRUE(m_loop->launch(*theApplication()));
    }

    void TearDown() override {
        m_loop.reset();
        m_engine.reset();
        resetGameState();
    }

    virtual void beforeLaunch() {}

    static stage::Director& director() { return stage::Director::shared(); }

    std::unique_ptr<stage::Engine> m_engine;
    stage::RecordingAudio m_audio;
    stage::RecordingHost m_host;
    std::unique_ptr<stage::HeadlessLoop> m_loop;
};

} // namespace game::test
