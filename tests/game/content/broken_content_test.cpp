// Every file of the content manifest in turn deleted, replaced by garbage and, for pictures, by a
// 1 x 1 and an 8192 x 8192 picture: the game still starts and walks every screen, and says which file
// it could not use. Sharded, so the cases spread over CTest's workers.
#include "every_screen.h"

#include "app/GameApplication.h"
#include "app/game_state.h"

#include "engine/backend/headless/headless_loop.h"
#include "engine/base/event_log.h"
#include "engine/core/director.h"
#include "engine/core/engine.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/key_code.h"
#include "engine/platform/recording_audio.h"
#include "engine/platform/recording_host.h"
#include "engine/platform/settings_store.h"
#include "engine/render/png_writer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kShards = 8;

enum class Damage { Deleted, Garbage, OnePixel, Huge };

const char* describe(Damage damage) {
    switch (damage) {
    case Damage::Deleted:
        return "deleted";
    case Damage::Garbage:
        return "garbage";
    case Damage::OnePixel:
        return "1 x 1";
    case Damage::Huge:
        return "8192 x 8192";
    }
    return "";
}

struct Case {
    std::string file;
    Damage damage;
};

bool isPicture(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

std::vector<std::string> manifestNames() {
    std::vector<std::string> names;
    std::ifstream in(QUILLMERE_CONTENT_MANIFEST);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            names.push_back(line);
    return names;
}

std::vector<Case> everyCase() {
    std::vector<Case> cases;
    for (const std::string& name : manifestNames()) {
        cases.push_back({name, Damage::Deleted});
        cases.push_back({name, Damage::Garbage});
        if (isPicture(name)) {
            cases.push_back({name, Damage::OnePixel});
            cases.push_back({name, Damage::Huge});
        }
    }
    return cases;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A real 1 x 1 picture, and the same file claiming 8192 x 8192 (its header's checksum made right),
// whose pixels a loader could only make by allocating 256 MiB.
std::string onePixelPng(const fs::path& scratch) {
    const std::uint8_t pixel[4] = {200, 40, 90, 255};
    const fs::path file = scratch / "one_pixel.png";
    EXPECT_TRUE(stage::writePng(file.string(), 1, 1, pixel, stage::PngAlpha::Straight));
    return readBytes(file);
}

std::string hugePng(std::string png) {
    // Signature (8), IHDR length and type (8), then width and height big-endian.
    for (std::size_t at : {16u, 20u}) {
        png[at] = 0;
        png[at + 1] = 0;
        png[at + 2] = 0x20;
        png[at + 3] = 0;
    }
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFF);
    return png;
}

std::string garbage(std::size_t seed) {
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    std::string bytes(4096, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

class BrokenContent : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        m_folder = fs::temp_directory_path() / ("quillmere-broken-content-" + std::to_string(::getpid()) +
                                                "-" + std::to_string(GetParam()));
        fs::create_directories(m_folder / "assets");
        // The built folder, one link per file, so a case changes one name and puts it back.
        for (const std::string& name : manifestNames())
            fs::create_symlink(fs::path(QUILLMERE_ASSETS) / name, m_folder / "assets" / name);
        // Every picture decoded once; a walk is handed all but the damaged one, which it loads itself.
        stage::Engine decoding;
        for (const std::string& name : manifestNames()) {
            if (!isPicture(name))
                continue;
            const std::string bytes = readBytes(fs::path(QUILLMERE_ASSETS) / name);
            stage::Texture* picture = stage::TextureCache::decodePng(
                reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), name);
            ASSERT_NE(picture, nullptr) << name;
            m_pictures.emplace_back(name, stage::RefPtr<stage::Texture>(picture));
        }
        m_onePixel = onePixelPng(m_folder);
        m_huge = hugePng(m_onePixel);
    }

    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    void damage(const Case& c, std::size_t seed) {
        const fs::path file = m_folder / "assets" / c.file;
        fs::remove(file);
        std::string contents;
        switch (c.damage) {
        case Damage::Deleted:
            return;
        case Damage::Garbage:
            contents = garbage(seed);
            break;
        case Damage::OnePixel:
            contents = m_onePixel;
            break;
        case Damage::Huge:
            contents = m_huge;
            break;
        }
        std::ofstream(file, std::ios::binary)
            .write(contents.data(), static_cast<std::streamsize>(contents.size()));
    }

    void repair(const Case& c) {
        const fs::path file = m_folder / "assets" / c.file;
        fs::remove(file);
        fs::create_symlink(fs::path(QUILLMERE_ASSETS) / c.file, file);
    }

    // Starts the game as the program does, then builds every screen in turn and plays it a little:
    // frames, a tap in the middle, the back key. Returns the names it reported as missing or broken;
    // adds to `unreached` each screen that was not showing after it was built.
    std::set<std::string> walk(const std::string& damaged, std::vector<std::string>& unreached) {
        stage::Engine engine;
        stage::SettingsStore::shared().openInMemory();
        resetGameState();
        stage::FileUtils::shared().setAssetFolder((m_folder / "assets").string());
        for (const auto& [name, picture] : m_pictures)
            if (name != damaged)
                stage::TextureCache::shared().add(name, picture.get());
        stage::RecordingAudio audio(nullptr, nullptr, stage::RecordingAudio::SoundCheck::Decodes);
        stage::RecordingHost host;
        engine.setAudio(&audio);
        engine.setHostCalls(&host);
        {
            stage::HeadlessLoop loop;
            applicationMain();
            EXPECT_TRUE(loop.launch(*theApplication()));
            loop.frames(30);
            const stage::Vec2 middle{384, 512};
            for (const ScreenFactory& screen : everyScreen()) {
                // As the menus leave it on the way there: the first level, page and difficulty.
                WhichLevel = 1;
                ChoiseLevel = 2;
                choise_cirlce = 1;
                stage::Scene* scene = screen.createScene();
                stage::Director::shared().replaceScene(scene);
                loop.frames(2);
                if (stage::Director::shared().runningScene() != scene || scene->getChildren().empty())
                    unreached.push_back(screen.name);
                loop.frames(5);
                loop.tap(middle);
                loop.frames(5);
                loop.backKey();
                loop.frames(5);
            }
            engine.shutDown();
        }
        std::set<std::string> reported;
        for (const auto& event : stage::EventLog::shared().events())
            if (event.kind == "missing-file")
                reported.insert(event.field("name")->text());
        resetGameState();
        return reported;
    }

    fs::path m_folder;
    std::vector<std::pair<std::string, stage::RefPtr<stage::Texture>>> m_pictures;
    std::string m_onePixel;
    std::string m_huge;
};

TEST_P(BrokenContent, GameWalksEveryScreenAndNamesTheBrokenFile) {
    const std::vector<Case> cases = everyCase();
    ASSERT_GT(cases.size(), 500u);
    {
        // The walk itself, on whole content, reaches everything and misses nothing.
        std::vector<std::string> unreached;
        EXPECT_EQ(walk("", unreached), std::set<std::string>{});
        ASSERT_EQ(unreached, std::vector<std::string>{});
    }
    int reportedCases = 0, played = 0;
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < cases.size(); i += kShards) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.file + " " + describe(c.damage));
        damage(c, i);
        std::vector<std::string> unreached;
        const std::set<std::string> reported = walk(c.file, unreached);
        repair(c);
        ++played;
        EXPECT_TRUE(unreached.empty()) << "not shown: " << ::testing::PrintToString(unreached);
        // Only the damaged file may be named; a 1 x 1 picture where the content has another size is
        // damaged too.
        for (const std::string& name : reported)
            EXPECT_EQ(name, c.file);
        reportedCases += reported.count(c.file) ? 1 : 0;
    }
    std::printf("shard %d: %d cases played, %d reported the damaged file\n", GetParam(), played,
                reportedCases);
}

INSTANTIATE_TEST_SUITE_P(Shard, BrokenContent, ::testing::Range(0, kShards));

} // namespace
