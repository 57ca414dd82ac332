// A thousand scene changes through every screen class, on the real content: by the game's own buttons
// and back key where they lead somewhere, by the screens' factories for the rest. After each change the
// engine's live counts must be what they were at the same point of the round before: anything that
// grows from round to round is kept by someone who should have let it go.
#include "every_screen.h"

#include "game/support/launched_game.h"

#include "app/GameApplication.h"
#include "app/game_state.h"

#include "engine/backend/headless/headless_loop.h"
#include "engine/base/event_log.h"
#include "engine/core/director.h"
#include "engine/core/engine.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/random.h"
#include "engine/platform/recording_audio.h"
#include "engine/platform/recording_host.h"
#include "engine/platform/settings_store.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Move { Tap, BackKey, ByItself, Factory, TapUntilShown };

// One scene change: what is done on the screen showing, the screen it leads to, and the frames the new
// screen is given (its opening actions, and the time before it takes input) before the next move.
struct Step {
    Move move;
    // Tap: the picture tapped, the `nth` of that name in the tree. TapUntilShown: the picture that
    // must come into view (a game-over popup's button) while the player taps the play area.
    std::string image;
    int nth;
    std::string to;
    int settleFrames;
    // The screen stays (a page flip, a poster closed, a game lost); every other move changes scene.
    bool stays = false;
};

Step tap(std::string image, std::string to, int settle, int nth = 0) {
    return {Move::Tap, std::move(image), nth, std::move(to), settle};
}
Step tapOnScreen(std::string image, std::string screen, int settle) {
    return {Move::Tap, std::move(image), 0, std::move(screen), settle, true};
}
Step back(std::string to, int settle) {
    return {Move::BackKey, {}, 0, std::move(to), settle};
}
Step byItself(std::string to, int settle) {
    return {Move::ByItself, {}, 0, std::move(to), settle};
}
Step factory(std::string to, int settle) {
    return {Move::Factory, {}, 0, std::move(to), settle};
}
Step lose(std::string game, int settle) {
    return {Move::TapUntilShown, "RetryBtn.png", 0, std::move(game), settle, true};
}

std::string describe(const Step& step) {
    switch (step.move) {
    case Move::Tap:
        return "tap " + step.image + " #" + std::to_string(step.nth) + " -> " + step.to;
    case Move::BackKey:
        return "back key -> " + step.to;
    case Move::ByItself:
        return "by itself -> " + step.to;
    case Move::Factory:
        return "factory -> " + step.to;
    case Move::TapUntilShown:
        return "taps on " + step.to + " until " + step.image + " shows";
    }
    return "";
}

// One round, from the salon hub showing its grooming page back to it: every screen the buttons and the
// back key reach, then the factories of those they do not (the overlays, the game-over popups).
std::vector<Step> round() {
    std::vector<Step> steps = {
        tap("Levle_1.png", "Make_NEW_Beard", 30),
        back("LoadingScreen", 0),
        byItself("Level_screen", 30),
        // The forward arrow slides the dress-up page in (no scene change), then the page opens.
        tapOnScreen("next.png", "Level_screen", 65),
        tap("Levle_2.png", "Dressup_Boy", 30),
        // The settings panel's menu button, where the grooming scene above took the back key.
        tap("Menu.png", "LoadingScreen", 0),
        byItself("Level_screen", 30),
        // The title shows a poster over itself; its close button lets the title take taps again.
        back("Main_Screen", 75),
        tapOnScreen("close.png", "Main_Screen", 80),
        tap("paly_btne.png", "LoadingScreen", 0),
        byItself("Level_screen", 30),
        tap("MiniGameBtn.png", "Main_Screen1", 30),
        tap("NormalMode.png", "Levle_Screen", 30),
        tap("levelnuber_btn.png", "HelloWorld", 30),
        tap("retry.png", "HelloWorld", 30),
        back("Levle_Screen", 30),
        back("Main_Screen1", 30),
        tap("MiniGameBtn.png", "MainLevleScreen", 70),
    };
    // Each game from the mini-game menu at its easy difficulty, played until lost; the popup's retry
    // starts it anew, the back key leaves it, and home goes back to the menu.
    for (int game = 0; game < 3; ++game) {
        static const char* const kGames[] = {"WhellPlayArea", "PlayArea", "Crsy_Circle"};
        steps.push_back(tap("LevelRedirect.png", "LevelScreenWhell", 30, game));
        steps.push_back(tap("UIPlayBtn.png", kGames[game], 30));
        steps.push_back(lose(kGames[game], 90));
        steps.push_back(tap("RetryBtn.png", kGames[game], 30));
        steps.push_back(back("LevelScreenWhell", 30));
        steps.push_back(tap("HomeBtn.png", "MainLevleScreen", 70));
    }
    steps.push_back(back("Level_screen", 30));

    std::set<std::string> reached;
    for (const Step& step : steps)
        reached.insert(step.to);
    for (const ScreenFactory& screen : everyScreen())
        if (!reached.count(screen.name))
            steps.push_back(factory(screen.name, 10));
    steps.push_back(factory("Level_screen", 30));
    return steps;
}

stage::Scene* makeScene(const std::string& name) {
    for (const ScreenFactory& screen : everyScreen())
        if (name == screen.name)
            return screen.createScene();
    return nullptr;
}

// The `nth` sprite showing `image` in the tree, depth first.
stage::Sprite* findSprite(const stage::Node* root, const std::string& image, int& nth) {
    for (const auto& child : root->getChildren()) {
        if (auto* s = dynamic_cast<stage::Sprite*>(child.get());
            s && s->getImageName() == image && nth-- == 0)
            return s;
        if (stage::Sprite* found = findSprite(child.get(), image, nth))
            return found;
    }
    return nullptr;
}

std::string countsText(const stage::LiveCounts& c) {
    return "objects " + std::to_string(c.objects) + ", nodes " + std::to_string(c.nodes) + ", textures " +
           std::to_string(c.textures) + ", listeners " + std::to_string(c.listeners) + ", timers " +
           std::to_string(c.timers) + ", actions " + std::to_string(c.actions);
}

// "nodes 812 -> 815" for each count that differs.
std::string grown(const stage::LiveCounts& was, const stage::LiveCounts& now) {
    std::string out;
    auto one = [&](const char* name, std::size_t a, std::size_t b) {
        if (a != b)
            out += std::string(out.empty() ? "" : ", ") + name + " " + std::to_string(a) + " -> " +
                   std::to_string(b);
    };
    one("objects", was.objects, now.objects);
    one("nodes", was.nodes, now.nodes);
    one("textures", was.textures, now.textures);
    one("listeners", was.listeners, now.listeners);
    one("timers", was.timers, now.timers);
    one("actions", was.actions, now.actions);
    return out;
}

class NoGrowth : public game::test::LaunchedGame {
protected:
    void beforeLaunch() override {
        // Pictures come and go with the scenes as from the files, but each file is decoded only once:
        // a thousand scenes of decoding would be most of the run.
        stage::TextureCache::shared().setSource(
            [this](std::string_view name, std::string& problem) { return copyOfPicture(name, problem); });
        // The log of a thousand scenes is not read; it need not be kept.
        stage::EventLog::shared().setKeepInMemory(false);
    }

    stage::Texture* copyOfPicture(std::string_view name, std::string& problem) {
        auto it = m_decoded.find(name);
        if (it == m_decoded.end()) {
            // Kept as plain pixels, so the pictures counted are only those the game holds.
            Decoded decoded;
            if (auto bytes = stage::FileUtils::shared().readAsset(name)) {
                if (const stage::Texture* picture = stage::TextureCache::decodePng(
                        bytes->data(), bytes->size(), std::string(name), &problem))
                    decoded = {true, picture->pixelWidth(), picture->pixelHeight(), picture->pixels()};
            }
            it = m_decoded.emplace(std::string(name), std::move(decoded)).first;
        }
        const Decoded& picture = it->second;
        if (!picture.ok)
            return nullptr;
        return stage::Texture::create(picture.width, picture.height, picture.pixels, std::string(name));
    }

    // Makes the move and plays frames until its screen is showing with no transition left, then the
    // step's settling frames. False (with a failure) when the move cannot be made or leads elsewhere.
    bool play(const Step& step) {
        // A tap is played at once (down, a frame, up): the scene may change within it.
        const std::string from = director().lastEnteredSceneName();
        const stage::Scene* before = director().runningScene();
        switch (step.move) {
        case Move::Tap: {
            int nth = step.nth;
            const stage::Sprite* button = findSprite(director().runningScene(), step.image, nth);
            if (!button) {
                ADD_FAILURE() << "no " << step.image << " on " << director().lastEnteredSceneName();
                return false;
            }
            const stage::Size size = button->getContentSize();
            m_loop->tap(button->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f}));
            break;
        }
        case Move::BackKey:
            m_loop->backKey();
            break;
        case Move::ByItself:
            break;
        case Move::TapUntilShown:
            if (!tapUntilShown(step.image)) {
                ADD_FAILURE() << "no " << step.image << " came up on " << step.to;
                return false;
            }
            break;
        case Move::Factory:
            // As the menus leave them on the way there: the first level, page and difficulty.
            WhichLevel = step.to == "Level_screen" ? 0 : 1;
            ChoiseLevel = 2;
            choise_cirlce = 1;
            director().replaceScene(makeScene(step.to));
            break;
        }
        constexpr int kPatience = 600;
        int waited = 0;
        while (waited < kPatience &&
               (director().transition() || (!step.stays && director().runningScene() == before) ||
                director().lastEnteredSceneName() != step.to)) {
            m_loop->frames(1);
            ++waited;
        }
        if (waited == kPatience) {
            ADD_FAILURE() << describe(step) << " from " << from << " ended on "
                          << director().lastEnteredSceneName();
            return false;
        }
        if (director().runningScene() != before)
            ++m_changes;
        m_loop->frames(step.settleFrames);
        return true;
    }

    // Taps the lower right of the play area every third of a second, as a careless player would, until
    // a sprite showing `image` is in view; false after a minute of play without it.
    bool tapUntilShown(const std::string& image) {
        for (int attempt = 0; attempt < 180; ++attempt) {
            int first = 0;
            if (const stage::Sprite* shown = findSprite(director().runningScene(), image, first);
                shown && inView(shown))
                return true;
            m_loop->tap({600.0f, 300.0f});
            m_loop->frames(19);
        }
        return false;
    }

    static bool inView(const stage::Node* node) {
        for (const stage::Node* n = node; n; n = n->getParent())
            if (!n->isVisible())
                return false;
        const stage::Size size = node->getContentSize();
        const stage::Vec2 centre = node->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
        return centre.x >= 0.0f && centre.x <= 768.0f && centre.y >= 0.0f && centre.y <= 1024.0f;
    }

    struct Decoded {
        bool ok = false;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> pixels;
    };
    std::map<std::string, Decoded, std::less<>> m_decoded;
    int m_changes = 0;
};

TEST_F(NoGrowth, ThousandSceneChangesLeaveEveryCountWhereTheRoundBeforeLeftIt) {
    // Without the pool of recent pictures: it is bounded by its bytes (tests/engine/render), but what
    // it holds at a step depends on the rounds before, so the counts would not repeat exactly.
    stage::TextureCache::shared().setPoolLimit(0);
    // The first visits: the loading screen leads to the title, its play button to the hub.
    for (const Step& step : {byItself("Main_Screen", 75), tapOnScreen("close.png", "Main_Screen", 80),
                             tap("paly_btne.png", "LoadingScreen", 0), byItself("Level_screen", 30)})
        ASSERT_TRUE(play(step));

    const std::vector<Step> steps = round();
    std::set<std::string> visited;
    for (const Step& step : steps)
        visited.insert(step.to);
    for (const ScreenFactory& screen : everyScreen())
        EXPECT_TRUE(visited.count(screen.name)) << screen.name;

    constexpr int kChanges = 1000;
    m_changes = 0;
    // counts[r][i]: after step i of round r. Round 0 fills the caches (fonts, pictures, first-time
    // flags); every later round must match the one before it step by step.
    std::vector<std::vector<stage::LiveCounts>> counts;
    int failures = 0;
    for (std::size_t r = 0; m_changes < kChanges && failures < 10; ++r) {
        counts.emplace_back();
        // Every round plays the same dice, so what the games make at random is the same too.
        stage::seedRandom(1);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            ASSERT_TRUE(play(steps[i])) << "round " << r << ", step " << i;
            counts[r].push_back(m_engine->liveCounts());
            if (r < 2)
                continue;
            const stage::LiveCounts& was = counts[r - 1][i];
            const stage::LiveCounts& now = counts[r][i];
            if (!(was == now)) {
                ++failures;
                ADD_FAILURE() << "round " << r << ", after " << describe(steps[i]) << ": " << grown(was, now);
            }
        }
    }
    std::printf("%zu rounds, %d scene changes; at the hub: %s\n", counts.size(), m_changes,
                countsText(counts.back().back()).c_str());
}

// Pictures stay only while a scene shows them: leaving the mini-game menu's difficulty screen lets its
// own pictures go and keeps those the menu shows too; coming back loads them again, the same pixels.
TEST_F(NoGrowth, LeavingAScreenReleasesItsOwnPicturesAndKeepsTheSharedOnes) {
    stage::TextureCache& cache = stage::TextureCache::shared();
    // What a scene change lets go, without the pool of recent pictures that would keep it.
    cache.setPoolLimit(0);
    ASSERT_TRUE(play(factory("MainLevleScreen", 70)));
    EXPECT_FALSE(cache.contains("quarn_loading_timer1.png"));
    ASSERT_TRUE(cache.contains("LevelBg.png"));
    const stage::Texture* background = cache.texture("LevelBg.png");

    ASSERT_TRUE(play(tap("LevelRedirect.png", "LevelScreenWhell", 30)));
    const std::vector<std::string> own = {"UIPlayBtn.png", "ColorCircle_1.png", "ColorCircle_3.png"};
    std::vector<std::vector<std::uint8_t>> pixels;
    for (const std::string& name : own) {
        ASSERT_TRUE(cache.contains(name)) << name;
        pixels.push_back(cache.texture(name)->pixels());
    }

    ASSERT_TRUE(play(tap("HomeBtn.png", "MainLevleScreen", 70)));
    for (const std::string& name : own)
        EXPECT_FALSE(cache.contains(name)) << name;
    EXPECT_EQ(cache.texture("LevelBg.png"), background);

    ASSERT_TRUE(play(tap("LevelRedirect.png", "LevelScreenWhell", 30)));
    for (std::size_t i = 0; i < own.size(); ++i) {
        int first = 0;
        const stage::Sprite* shown = findSprite(director().runningScene(), own[i], first);
        ASSERT_NE(shown, nullptr) << own[i];
        EXPECT_EQ(shown->getTexture()->pixels(), pixels[i]) << own[i];
    }
}

} // namespace
