/*
 * Feeds hand-built SDL events to SdlInput and checks the engine events that come out. The helpers
 * fill in the event fields a test needs, and feed keeps the events for which translate returns
 * true. The translator remembers the pressed mouse, the fingers that are down, the window state
 * and the window size, so the order of events matters and state carries over from one feed to the
 * next within a test.
 */
#include "engine/backend/sdl/sdl_input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace stage {
namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The left button is marked as held in every motion built here, even before a press. A motion that
// yields nothing therefore shows that the translator goes by the press it saw, not by this mask.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = SDL_BUTTON_LMASK;
    return e;
}

SDL_Event windowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, unlike the mouse's pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // The size scales finger positions and bounds the mouse, so it is set before any event is fed.
    SdlInputTest() { input.setWindowSize({400, 500}); }

    // Every engine event the SDL events turn into, in order.
    std::vector<InputEvent> feed(std::initializer_list<SDL_Event> events) {
        std::vector<InputEvent> out;
        for (const SDL_Event& e : events) {
            InputEvent translated;
            // False means the SDL event has no engine counterpart, and the unused result is
            // dropped.
            if (input.translate(e, translated))
                out.push_back(translated);
        }
        return out;
    }

    static void expectTouch(const InputEvent& e, TouchPhase phase, int id, Vec2 at) {
        EXPECT_EQ(e.kind, InputEvent::Kind::Touch);
        EXPECT_EQ(e.phase, phase);
        EXPECT_EQ(e.touchId, id);
        EXPECT_EQ(e.windowPixel, at);
    }

    SdlInput input;
};

TEST_F(SdlInputTest, MouseIsTheSingleFinger) {
    const auto events = feed({mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
                              mouseMotion(30, 40), mouseButton(SDL_MOUSEBUTTONDOWN, 30, 40, SDL_BUTTON_RIGHT),
                              mouseButton(SDL_MOUSEBUTTONUP, 31, 41), mouseMotion(50, 50)});
    // Six events give three: the motions before the press and after the release are dropped, and
    // so is the right button.
    ASSERT_EQ(events.size(), 3u);
    expectTouch(events[0], TouchPhase::Began, 0, {10, 20});
    expectTouch(events[1], TouchPhase::Moved, 0, {30, 40});
    expectTouch(events[2], TouchPhase::Ended, 0, {31, 41});
}

TEST_F(SdlInputTest, LeavingTheWindowWhilePressedCancelsTheTouch) {
    auto events = feed({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), windowEvent(SDL_WINDOWEVENT_LEAVE),
                        mouseButton(SDL_MOUSEBUTTONUP, 10, 20)});
    ASSERT_EQ(events.size(), 2u);
    // The leave event has no position, so the cancel reports the last known point. The release
    // that follows finds no touch to end.
    expectTouch(events[1], TouchPhase::Cancelled, 0, {10, 20});

    // A captured mouse reported outside the window cancels too.
    events = feed({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(20, 30), mouseMotion(-3, 30),
                   mouseMotion(20, 30), mouseButton(SDL_MOUSEBUTTONUP, 20, 30)});
    ASSERT_EQ(events.size(), 3u);
    // The cancel uses the last point inside the window, not x = -3. Coming back with the button
    // still held does not start a new touch.
    expectTouch(events[2], TouchPhase::Cancelled, 0, {20, 30});

    // Leaving without a button held means nothing.
    EXPECT_TRUE(feed({windowEvent(SDL_WINDOWEVENT_LEAVE)}).empty());
}

TEST_F(SdlInputTest, FingersGetTheirOwnIdsAndTouchMiceAreNotCountedTwice) {
    const auto events =
        feed({finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f),
              mouseButton(SDL_MOUSEBUTTONDOWN, 200, 125, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
              finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f), finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f),
              finger(SDL_FINGERUP, 77, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 77, 0.6f, 0.6f),
              finger(SDL_FINGERDOWN, 1, 0.0f, 0.0f, SDL_MOUSE_TOUCHID)});
    // Seven events give four. Dropped are the mouse press SDL made from a touch, the motion of
    // finger 77 after it lifted, and the finger SDL made from a mouse.
    ASSERT_EQ(events.size(), 4u);
    // 0.5 of 400 is 200 and 0.25 of 500 is 125. Finger ids start at 1 here, since 0 is the
    // mouse's.
    expectTouch(events[0], TouchPhase::Began, 1, {200, 125});
    expectTouch(events[1], TouchPhase::Began, 2, {40, 50});
    expectTouch(events[2], TouchPhase::Moved, 1, {200, 250});
    expectTouch(events[3], TouchPhase::Ended, 1, {200, 250});
}

TEST_F(SdlInputTest, BackKeysPressAndReleaseOnce) {
    const auto events =
        feed({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, 1), key(SDL_KEYUP, SDLK_ESCAPE),
              key(SDL_KEYDOWN, SDLK_BACKSPACE), key(SDL_KEYUP, SDLK_AC_BACK), key(SDL_KEYDOWN, SDLK_q)});
    // The repeated Escape press and the unmapped q give nothing. Escape, Backspace and the Android
    // back key all become Back, so a press of one can be followed by the release of another.
    ASSERT_EQ(events.size(), 4u);
    for (const InputEvent& e : events) {
        EXPECT_EQ(e.kind, InputEvent::Kind::Key);
        EXPECT_EQ(e.key, KeyCode::Back);
    }
    EXPECT_TRUE(events[0].pressed);
    EXPECT_FALSE(events[1].pressed);
    EXPECT_TRUE(events[2].pressed);
    EXPECT_FALSE(events[3].pressed);
}

TEST_F(SdlInputTest, WindowLifecycleBecomesBackgroundForegroundResizeAndQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const auto events =
        feed({windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
              windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_RESTORED),
              windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 400), windowEvent(SDL_WINDOWEVENT_CLOSE), quit});
    // The second minimise and the second restore change nothing and are dropped. Close and
    // SDL_QUIT each give a Quit, so a receiver may see two.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Background);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::Foreground);
    EXPECT_EQ(events[2].kind, InputEvent::Kind::Resize);
    EXPECT_EQ(events[2].windowSize, (Size{300, 400}));
    EXPECT_EQ(events[3].kind, InputEvent::Kind::Quit);
    EXPECT_EQ(events[4].kind, InputEvent::Kind::Quit);

    // The new size bounds the mouse.
    EXPECT_TRUE(feed({mouseButton(SDL_MOUSEBUTTONDOWN, 350, 20)}).empty());
    // x = 350 fits the old width of 400 but not the new 300, so the press above was dropped.
    // translate stored the new size itself.
    EXPECT_EQ(input.windowSize(), (Size{300, 400}));
}

} // namespace
} // namespace stage
