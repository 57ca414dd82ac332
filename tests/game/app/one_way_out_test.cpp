// One exit, one scene change: on every screen class with more than one way out, on the real content, a
// second way out tried while the first is under way (a button's press, the back key, a popup's other
// button in the same frame) changes nothing: the first one's screen is the only scene entered.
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
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A way out: a tap on the `nth` sprite showing `image` (depth first), or the back key when empty.
struct Way {
    std::string image;
    int nth = 0;
};
const Way kBackKey{};

struct Case {
    // The screen reached by its factory, and the globals its menus would have set.
    std::string screen;
    int whichLevel;
    int choiseLevel;
    // Lost first, so that its game-over popup shows.
    bool lose;
    // Tapped first and given time, when something lies over the screen (the title's poster).
    Way opening;
    Way first;
    // Frames between the two; 0 plays both in the same frame.
    int gap;
    Way second;
    std::string to;
};

class OneWayOut : public game::test::LaunchedGame {
protected:
    void SetUp() override {
        LaunchedGame::SetUp();
        // Past the first loading screen: later ones lead to the hub.
        mainscrren = true;
    }

    static stage::Sprite* findSprite(const stage::Node* root, const std::string& image, int& nth) {
        for (const auto& child : root->getChildren()) {
            if (auto* s = dynamic_cast<stage::Sprite*>(child.get());
                s && s->getImageName() == image && s->isVisible() && nth-- == 0)
                return s;
            if (stage::Sprite* found = findSprite(child.get(), image, nth))
                return found;
        }
        return nullptr;
    }

    // Where a tap on the way lands; false when it is not on screen.
    bool place(const Way& way, stage::Vec2& at) {
        int nth = way.nth;
        const stage::Sprite* button = findSprite(director().runningScene(), way.image, nth);
        if (!button)
            return false;
        const stage::Size size = button->getContentSize();
        at = button->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
        return true;
    }

    // Down and up at once: both reach the screen with the next frame.
    bool take(const Way& way) {
        if (way.image.empty()) {
            m_loop->backKey();
            return true;
        }
        stage::Vec2 at;
        if (!place(way, at))
            return false;
        m_loop->touchDown(at);
        m_loop->touchUp(at);
        return true;
    }

    // The screen showing, no transition left, its opening over.
    bool reach(const Case& c) {
        WhichLevel = c.whichLevel;
        ChoiseLevel = c.choiseLevel;
        choise_cirlce = 1;
        director().replaceScene(makeScene(c.screen));
        m_loop->frames(1);
        while (director().transition())
            m_loop->frames(1);
        m_loop->frames(90);
        if (!c.opening.image.empty()) {
            if (!take(c.opening))
                return false;
            m_loop->frames(90);
        }
        if (!c.lose)
            return true;
        // As a careless player: a tap every third of a second until the popup's retry shows.
        stage::Vec2 at;
        for (int attempt = 0; attempt < 180 && !place({"RetryBtn.png"}, at); ++attempt) {
            m_loop->tap({600.0f, 300.0f});
            m_loop->frames(19);
        }
        // The board's opening, and the popup's own lock.
        m_loop->frames(90);
        return place({"RetryBtn.png"}, at);
    }

    static stage::Scene* makeScene(const std::string& name) {
        for (const ScreenFactory& screen : everyScreen())
            if (name == screen.name)
                return screen.createScene();
        return nullptr;
    }

    // The screens entered since the mark.
    static std::vector<std::string> entered() {
        std::vector<std::string> names;
        const auto& all = stage::EventLog::shared().events();
        for (std::size_t i = stage::EventLog::shared().markIndex(); i < all.size(); ++i)
            if (all[i].kind == "scene")
                names.push_back(all[i].field("name")->text());
        return names;
    }

    std::size_t exitQuestions() const {
        std::size_t n = 0;
        for (const auto& call : m_host.calls())
            n += call.method == "ExitPopup" || call.method == "showNativeAlert";
        return n;
    }
};

TEST_F(OneWayOut, ASecondWayOutWhileTheFirstIsUnderWayChangesNothing) {
    const Way back = kBackKey;
    const std::vector<Case> cases = {
        // The hub's home press, then its mini-games button (heard by itself, busy or not).
        {"Level_screen", 0, 0, false, {}, {"home.png"}, 10, {"MiniGameBtn.png"}, "Main_Screen"},
        {"Level_screen", 0, 0, false, {}, {"Levle_1.png"}, 10, back, "Make_NEW_Beard"},
        {"Main_Screen", 0, 0, false, {"close.png"}, {"paly_btne.png"}, 10, back, "LoadingScreen"},
        // Home leaves input on and makes the screen busy; the mini-games button skips the busy check.
        {"Main_Screen1", 0, 0, false, {}, {"PlayareaHomeBtn.png"}, 10, {"MiniGameBtn.png"}, "LoadingScreen"},
        {"Main_Screen1", 0, 0, false, {}, {"NormalMode.png"}, 10, back, "Levle_Screen"},
        {"MainLevleScreen", 0, 0, false, {}, {"HomeBtn.png"}, 10, back, "Main_Screen1"},
        {"MainLevleScreen", 0, 0, false, {}, {"LevelRedirect.png"}, 0, back, "LevelScreenWhell"},
        {"LevelScreenWhell", 1, 1, false, {}, {"UIPlayBtn.png"}, 0, back, "WhellPlayArea"},
        {"LevelScreenWhell", 1, 2, false, {}, {"HomeBtn.png"}, 0, {"UIPlayBtn.png"}, "MainLevleScreen"},
        {"Levle_Screen", 1, 0, false, {}, {"levelnuber_btn.png"}, 10, back, "HelloWorld"},
        {"Levle_Screen",
         1,
         0,
         false,
         {},
         {"PlayareaHomeBtn.png"},
         10,
         {"levelnuber_btn.png"},
         "Main_Screen1"},
        {"HelloWorld", 1, 0, false, {}, {"PlayareaHomeBtn.png"}, 10, back, "Levle_Screen"},
        {"WhellPlayArea", 1, 1, false, {}, back, 0, {"HomeBtn.png"}, "LevelScreenWhell"},
        {"PlayArea", 1, 2, false, {}, {"HomeBtn.png"}, 0, back, "LevelScreenWhell"},
        {"Crsy_Circle", 1, 3, false, {}, {"HomeBtn.png"}, 10, back, "LevelScreenWhell"},
        // The popups: retry, then the popup's own home (the second of that picture) in the same frame.
        {"WhellPlayArea", 1, 1, true, {}, {"RetryBtn.png"}, 0, {"HomeBtn.png", 1}, "WhellPlayArea"},
        {"PlayArea", 1, 2, true, {}, {"RetryBtn.png"}, 0, {"HomeBtn.png", 1}, "PlayArea"},
        {"Crsy_Circle", 1, 3, true, {}, {"RetryBtn.png"}, 0, {"HomeBtn.png", 1}, "Crsy_Circle"},
        {"PlayArea", 1, 2, true, {}, {"RetryBtn.png"}, 10, back, "PlayArea"},
        // The salon scenes' settings panel, then the back key its overlay also hears.
        {"Dressup_Boy", 1, 0, false, {}, {"Menu.png"}, 10, back, "LoadingScreen"},
        {"Make_NEW_Beard", 0, 0, false, {}, {"Menu.png"}, 10, back, "LoadingScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen + ": " + (c.first.image.empty() ? "back key" : c.first.image) + ", then " +
                     (c.second.image.empty() ? "back key" : c.second.image));
        stage::seedRandom(1);
        ASSERT_TRUE(reach(c));
        ASSERT_EQ(director().lastEnteredSceneName(), c.screen);
        stage::EventLog::shared().mark();
        const std::size_t prompts = exitQuestions();
        ASSERT_TRUE(take(c.first));
        if (c.gap > 0)
            m_loop->frames(c.gap);
        // Not on screen any more is as good as ignored.
        take(c.second);
        // Every press and fade of the screens is over within this; the loading screen stays longer.
        m_loop->wait(2.5);
        EXPECT_EQ(entered(), std::vector<std::string>{c.to});
        if (c.screen == "Main_Screen") {
            EXPECT_EQ(exitQuestions(), prompts);
        }
        m_loop->wait(3.0);
    }
}

} // namespace
