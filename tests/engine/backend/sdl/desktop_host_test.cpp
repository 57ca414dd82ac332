#include "engine/backend/sdl/desktop_host.h"

#include "engine/backend/sdl/sdl_input.h"
#include "engine/base/event_log.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/platform/view.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace stage {
namespace {

PromptRequest exitQuestion(std::string negative, std::string positive, std::string other) {
    return {"Alert", "Are you sure you want exit?", std::move(negative), std::move(positive),
            std::move(other)};
}

const char* name(PromptAnswer answer) {
    switch (answer) {
    case PromptAnswer::Positive:
        return "positive";
    case PromptAnswer::Negative:
        return "negative";
    case PromptAnswer::Other:
        break;
    }
    return "other";
}

// A desktop whose system boxes answer with `choice` and whose browser only remembers; window events go
// through SDL's own queue to the host first and, when it does not take them, to the game's input.
class DesktopHostTest : public ::testing::Test {
protected:
    // Only the event part of SDL is started, since the tests need its queue and no window.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    DesktopHostTest() {
        // A window of twice the design size, so window pixels and design units differ.
        Director::shared().setView(std::make_unique<View>("test", Size{1536, 2048}));
        input.setWindowSize({1536, 2048});
    }
    // Runs before the members are destroyed, so the host still exists while the Director is reset.
    ~DesktopHostTest() override { Director::shared().reset(); }

    // Both functions capture this, so they may be called only while the fixture lives. A box is
    // written down as one string: title|message, then the id and text of each button.
    DesktopHost::System system() {
        return {[this](const std::string& title, const std::string& message,
                       const std::vector<MessageBoxButton>& buttons) -> std::optional<int> {
                    std::string shown = title + "|" + message;
                    for (const MessageBoxButton& b : buttons)
                        shown += "|" + std::to_string(b.id) + " " + b.text + (b.isDefault ? " default" : "") +
                                 (b.isCancel ? " cancel" : "");
                    boxes.push_back(shown);
                    return choice;
                },
                [this](const std::string& url) { urls.push_back(url); }};
    }

    std::string ask(std::string other = "") { return host.ask(exitQuestion("NO", "YES", std::move(other))); }

    // One frame of the shared Scheduler, which is where the host hands out its answers.
    void tick() { Scheduler::shared().tick(1.0f / 60.0f); }

    // Puts the events on SDL's queue and takes them off again as the window loop does.
    void send(std::initializer_list<SDL_Event> events) {
        // All events are queued before the first is taken off, so a press and its release are
        // handled in order.
        for (SDL_Event e : events)
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            InputEvent out;
            if (!host.handleEvent(e) && input.translate(e, out))
                game.push_back(out);
        }
    }

    static SDL_Event keyEvent(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }
    // Sends down and up: a key the host leaves alone shows up twice in game, with the release at
    // index 1.
    void pressKey(SDL_Keycode sym) { send({keyEvent(SDL_KEYDOWN, sym), keyEvent(SDL_KEYUP, sym)}); }

    static SDL_Event mouse(Uint32 type, Vec2 windowPixel) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(windowPixel.x);
        e.button.y = static_cast<int>(windowPixel.y);
        return e;
    }
    // Clicks are given in design units and converted through the view, at two window pixels to a
    // unit.
    static Vec2 window(Vec2 design) { return Director::shared().view()->designToWindow(design); }
    static Vec2 centre(Rect r) { return {r.midX(), r.origin.y + r.size.height / 2}; }
    void click(Vec2 design) {
        send({mouse(SDL_MOUSEBUTTONDOWN, window(design)), mouse(SDL_MOUSEBUTTONUP, window(design))});
    }
    // Prompts are numbered from the oldest, starting at 0; buttons start with cancel at 0 and
    // confirm at 1.
    void clickButton(std::size_t prompt, std::size_t button) {
        click(centre(host.prompts().buttonBox(prompt, button)));
    }

    EventLog log;
    std::optional<int> choice = 0;
    std::vector<std::string> boxes;
    std::vector<std::string> urls;
    std::vector<std::string> answers;
    std::vector<InputEvent> game;
    SdlInput input;
    DesktopHost host{
        [this](const std::string& id, PromptAnswer answer) { answers.push_back(id + " " + name(answer)); },
        "Marker Felt.ttf", system(), &log};
};

TEST_F(DesktopHostTest, AlertIsAPromptInTheWindowAnsweredWithTheNextTick) {
    host.install();
    ASSERT_EQ(ask(), "1");
    EXPECT_TRUE(log.find("alert", {"Alert", "Are you sure you want exit?", "NO,YES", "1"}));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(host.openPrompts(), 1u);
    EXPECT_EQ(Director::shared().overlay(), host.prompts().root());
    // YES is the positive button, not "closed with another button".
    clickButton(0, 1);
    EXPECT_EQ(host.openPrompts(), 0u);
    EXPECT_TRUE(game.empty());
    // The game hears it in its own frame.
    EXPECT_TRUE(answers.empty());
    tick();
    EXPECT_EQ(answers, std::vector<std::string>{"1 positive"});
    tick();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(DesktopHostTest, EachButtonAndKeyGivesItsAnswer) {
    struct Case {
        const char* what;
        std::function<void()> answer;
        const char* code;
    };
    const Case cases[] = {
        {"click NO", [this] { clickButton(0, 0); }, "negative"},
        {"click YES", [this] { clickButton(0, 1); }, "positive"},
        {"click LATER", [this] { clickButton(0, 2); }, "other"},
        {"Escape", [this] { pressKey(SDLK_ESCAPE); }, "negative"},
        {"Return", [this] { pressKey(SDLK_RETURN); }, "positive"},
        {"keypad Enter", [this] { pressKey(SDLK_KP_ENTER); }, "positive"},
    };
    for (const Case& c : cases) {
        answers.clear();
        const std::string id = ask("LATER");
        c.answer();
        tick();
        EXPECT_EQ(answers, std::vector<std::string>{id + " " + c.code}) << c.what;
        EXPECT_EQ(host.openPrompts(), 0u) << c.what;
        EXPECT_TRUE(game.empty()) << c.what;
    }
}

TEST_F(DesktopHostTest, StackedPromptsEachAnswerForTheirOwnId) {
    ask();
    ask();
    ask();
    EXPECT_EQ(host.openPrompts(), 3u);
    // The keys answer the top one; a click answers the prompt it lands on.
    pressKey(SDLK_ESCAPE);
    clickButton(1, 1);
    tick();
    EXPECT_EQ(answers, (std::vector<std::string>{"3 negative", "2 positive"}));
    pressKey(SDLK_RETURN);
    tick();
    EXPECT_EQ(answers, (std::vector<std::string>{"3 negative", "2 positive", "1 positive"}));
    // With no prompt up, the keys are the game's again.
    pressKey(SDLK_ESCAPE);
    ASSERT_EQ(game.size(), 2u);
    EXPECT_EQ(game[1].key, KeyCode::Back);
}

TEST_F(DesktopHostTest, TheGameGoesOnAroundAPrompt) {
    ask();
    // The back key still reaches the game (another prompt may open), and so does a click off the box.
    pressKey(SDLK_BACKSPACE);
    ASSERT_EQ(game.size(), 2u);
    EXPECT_EQ(game[0].kind, InputEvent::Kind::Key);
    EXPECT_EQ(game[1].key, KeyCode::Back);
    game.clear();
    click({384.0f, 100.0f});
    ASSERT_EQ(game.size(), 2u);
    EXPECT_EQ(game[0].kind, InputEvent::Kind::Touch);
    // A press on a button that slides off before it comes up answers nothing, and the game sees none
    // of it.
    game.clear();
    const Vec2 yes = centre(host.prompts().buttonBox(0, 1));
    // The press claims the mouse for the prompt, so the release is swallowed even off the box.
    send({mouse(SDL_MOUSEBUTTONDOWN, window(yes)), mouse(SDL_MOUSEBUTTONUP, window({384.0f, 100.0f}))});
    // A click on the box but off its buttons does nothing either.
    click({yes.x, yes.y + 120.0f});
    tick();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(game.empty());
    EXPECT_EQ(host.openPrompts(), 1u);
}

TEST_F(DesktopHostTest, NoButtonsMeansNoPromptAndNoAnswer) {
    EXPECT_EQ(host.ask(exitQuestion("", "", "")), "1");
    EXPECT_TRUE(log.find("alert", {"Alert", "Are you sure you want exit?", "", "1"}));
    EXPECT_EQ(host.openPrompts(), 0u);
    pressKey(SDLK_RETURN);
    tick();
    EXPECT_TRUE(answers.empty());
}

TEST_F(DesktopHostTest, MessageBoxAndLinksGoToTheDesktop) {
    host.show("", "Video Ads not available!");
    // The single OK button is both default and cancel, so it serves for either way of closing the
    // box.
    EXPECT_EQ(boxes, std::vector<std::string>{"|Video Ads not available!|0 OK default cancel"});
    EXPECT_TRUE(log.find("message-box", {"", "Video Ads not available!"}));
    host.openUrl("https://example.org/privacy");
    EXPECT_EQ(urls, std::vector<std::string>{"https://example.org/privacy"});
    EXPECT_TRUE(log.find("url", {"https://example.org/privacy"}));
    tick();
    // What the system box returns is not passed on as an answer.
    EXPECT_TRUE(answers.empty());
}

TEST(DesktopHost, InstallsItselfAndLeavesCleanly) {
    std::vector<std::string> answers;
    {
        DesktopHost host([&](const std::string& id, PromptAnswer) { answers.push_back(id); },
                         "Marker Felt.ttf",
                         {[](const std::string&, const std::string&, const std::vector<MessageBoxButton>&) {
                              return std::optional<int>(0);
                          },
                          [](const std::string&) {}});
        host.install();
        EXPECT_EQ(&Prompter::shared(), &host);
        EXPECT_EQ(&MessageBox::shared(), &host);
        EXPECT_EQ(&UrlOpener::shared(), &host);
        EXPECT_NE(Director::shared().overlay(), nullptr);
        Prompter::shared().ask(exitQuestion("NO", "YES", ""));
        Scheduler::shared().tick(1.0f / 60.0f);
        EXPECT_TRUE(answers.empty());
    }
    EXPECT_EQ(Director::shared().overlay(), nullptr);
    // Gone with its prompt unanswered: the shared pieces are the built-in ones again.
    EXPECT_EQ(dynamic_cast<DesktopHost*>(&Prompter::shared()), nullptr);
    EXPECT_EQ(dynamic_cast<DesktopHost*>(&MessageBox::shared()), nullptr);
    EXPECT_EQ(dynamic_cast<DesktopHost*>(&UrlOpener::shared()), nullptr);
    EventLog::shared().reset();
}

} // namespace
} // namespace stage
