// Every picture of the content manifest in turn missing or damaged, with a random player from start-up:
// it must reach every screen class that the same player reaches with whole content, and never get
// stuck. Sharded, so the cases spread over CTest's workers.
#include "app/CommonClass.h"
#include "app/GameApplication.h"
#include "app/NativeAlert.h"
#include "app/game_state.h"
#include "program/monkey/monkey_driver.h"

#include "engine/backend/headless/headless_loop.h"
#include "engine/core/director.h"
#include "engine/core/engine.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/random.h"
#include "engine/platform/recording_audio.h"
#include "engine/platform/recording_host.h"
#include "engine/platform/recording_prompter.h"
#include "engine/platform/settings_store.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

#include "scenario/runner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kShards = 8;
constexpr int kSeeds = 4;

enum class Damage { Deleted, Empty, Garbage, OnePixel, Huge };
constexpr int kDamages = 5;

const char* describe(Damage damage) {
    switch (damage) {
    case Damage::Deleted:
        return "deleted";
    case Damage::Empty:
        return "empty";
    case Damage::Garbage:
        return "garbage";
    case Damage::OnePixel:
        return "1 x 1";
    case Damage::Huge:
        return "8192 x 8192";
    }
    return "";
}

std::vector<std::string> pictureNames() {
    std::vector<std::string> names;
    std::ifstream in(QUILLMERE_CONTENT_MANIFEST);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#' && line.ends_with(".png"))
            names.push_back(line);
    return names;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A picture of the content as damage leaves it: some other picture cut to its first bytes claims
// 8192 x 8192, or a real 1 x 1 one.
std::string damaged(Damage damage, const std::string& whole, std::size_t seed) {
    switch (damage) {
    case Damage::Deleted:
    case Damage::Empty:
        return {};
    case Damage::Garbage: {
        std::mt19937 random(static_cast<std::uint32_t>(seed));
        std::string bytes(4096, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() & 0xFF);
        return bytes;
    }
    case Damage::OnePixel:
    case Damage::Huge: {
        // Signature, then IHDR: length, type, width and height big-endian; the checksum is left stale,
        // which the decoder refuses as well as the size.
        std::string png = whole.substr(0, 33);
        const char side = damage == Damage::OnePixel ? 1 : 0;
        for (std::size_t at : {16u, 20u}) {
            png[at] = 0;
            png[at + 1] = 0;
            png[at + 2] = damage == Damage::Huge ? 0x20 : 0;
            png[at + 3] = side;
        }
        return png;
    }
    }
    return {};
}

// The host's reports, as the program hands them to the game's bridge.
class GameReports final : public scenario::HostReports {
public:
    void videoDone() override { CommonClass::VideoDone(); }
    void videoFail() override { CommonClass::VideoFail(); }
    void pause() override { CommonClass::Pause(); }
    void resume() override { CommonClass::Resume(); }
    void scaleMyView(bool loaded) override { CommonClass::ScaleMyView(loaded); }
    void alertDidDismiss(const std::string& alertId, int button) override {
        NativeAlert::alertDidDismiss(alertId, button);
    }
};

class BrokenPicturePlay : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        m_folder =
            fs::temp_directory_path() / ("quillmere-broken-picture-play-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(GetParam()));
        fs::create_directories(m_folder / "assets");
        for (const fs::directory_entry& entry : fs::directory_iterator(QUILLMERE_ASSETS))
            fs::create_symlink(entry.path(), m_folder / "assets" / entry.path().filename());
        // Every picture decoded once; a run is handed all but the damaged one, which it loads itself.
        stage::Engine decoding;
        for (const std::string& name : pictureNames()) {
            const std::string bytes = readBytes(fs::path(QUILLMERE_ASSETS) / name);
            stage::Texture* picture = stage::TextureCache::decodePng(
                reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), name);
            ASSERT_NE(picture, nullptr) << name;
            m_pictures.emplace_back(name, stage::RefPtr<stage::Texture>(picture));
        }
    }

    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // The game from start-up as the program starts it, played by the random player.
    monkey::Report play(const std::string& damagedPicture, std::uint32_t seed) {
        stage::Engine engine;
        // The game's own chances repeat too, so a run differs from the whole-content one only by the
        // damaged picture.
        stage::seedRandom(seed);
        stage::SettingsStore::shared().openInMemory();
        resetGameState();
        NativeAlert::forgetAlerts();
        stage::FileUtils::shared().setAssetFolder((m_folder / "assets").string());
        for (const auto& [name, picture] : m_pictures)
            if (name != damagedPicture)
                stage::TextureCache::shared().add(name, picture.get());
        stage::RecordingAudio audio;
        stage::RecordingHost host;
        stage::RecordingPrompter prompter;
        engine.setAudio(&audio);
        engine.setHostCalls(&host);
        engine.setPrompter(&prompter);
        monkey::Report report;
        {
            stage::HeadlessLoop loop;
            auto start = [&] {
                stage::Director::shared().setDrawsEveryFrame(false);
                applicationMain();
                loop.launch(*theApplication());
            };
            start();
            GameReports reports;
            auto restart = [&] {
                stage::Director::shared().reset();
                resetGameState();
                NativeAlert::forgetAlerts();
                stage::Director::shared().setRenderer(&loop.renderer());
                start();
            };
            monkey::Driver driver(loop, reports, prompter, seed, restart);
            report = driver.run(QUILLMERE_BROKEN_PLAY_EVENTS);
            engine.shutDown();
        }
        resetGameState();
        return report;
    }

    static std::set<std::string> reached(const monkey::Report& report) {
        std::set<std::string> classes;
        for (const auto& [name, visits] : report.visits)
            if (visits > 0)
                classes.insert(name);
        return classes;
    }

    fs::path m_folder;
    std::vector<std::pair<std::string, stage::RefPtr<stage::Texture>>> m_pictures;
};

TEST_P(BrokenPicturePlay, ARandomPlayerStillReachesEveryScreenItReachesWithWholeContent) {
    const std::vector<std::string> pictures = pictureNames();
    ASSERT_GT(pictures.size(), 200u);
    std::map<std::uint32_t, std::set<std::string>> whole;
    int played = 0;
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < pictures.size(); i += kShards) {
        const std::string& name = pictures[i];
        // Each picture meets one kind of damage and one of the seeds; over the manifest, every kind
        // meets every seed.
        const Damage damage = static_cast<Damage>(i % kDamages);
        const auto seed = static_cast<std::uint32_t>(1 + (i / kDamages) % kSeeds);
        SCOPED_TRACE(name + " " + describe(damage) + ", seed " + std::to_string(seed));
        if (!whole.contains(seed))
            whole[seed] = reached(play("", seed));

        const fs::path file = m_folder / "assets" / name;
        fs::remove(file);
        if (damage != Damage::Deleted) {
            const std::string bytes = damaged(damage, readBytes(fs::path(QUILLMERE_ASSETS) / name), i);
            std::ofstream(file, std::ios::binary)
                .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        const monkey::Report report = play(name, seed);
        fs::remove(file);
        fs::create_symlink(fs::path(QUILLMERE_ASSETS) / name, file);
        ++played;

        std::vector<std::string> lost;
        const std::set<std::string> classes = reached(report);
        for (const std::string& screen : whole[seed])
            if (!classes.contains(screen))
                lost.push_back(screen);
        EXPECT_EQ(lost, std::vector<std::string>{}) << "reached with whole content only";
        EXPECT_FALSE(report.stuck()) << "stuck on " << report.longestStayOn;
    }
    std::string reach;
    for (const auto& [seed, classes] : whole)
        reach += " " + std::to_string(classes.size());
    std::printf("shard %d: %d damaged pictures played, %d events each; screen classes reached by seed:%s\n",
                GetParam(), played, QUILLMERE_BROKEN_PLAY_EVENTS, reach.c_str());
}

INSTANTIATE_TEST_SUITE_P(Shard, BrokenPicturePlay, ::testing::Range(0, kShards));

} // namespace
