// Plays a few seconds of the engine without a window and prints what happened: a title screen whose
// ball bounces into place, a tap on its play button that fades to a second screen (a tap during the
// fade is ignored), and the back key sliding a fresh title screen in from the right.
#include "engine/action/call_func.h"
#include "engine/action/ease.h"
#include "engine/action/move_to.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_by.h"
#include "engine/action/sequence.h"
#include "engine/backend/headless/headless_loop.h"
#include "engine/base/event_log.h"
#include "engine/core/director.h"
#include "engine/core/event_listener_key.h"
#include "engine/core/event_listener_touch.h"
#include "engine/core/transition_fade.h"
#include "engine/core/transition_slide_in_r.h"
#include "engine/platform/application.h"
#include "engine/render/null_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace stage;

// Stamps each message with the director's running time, to the millisecond. The text is used only
// during the call, so a caller may pass a local buffer, as the touch handler in DemoPlay does.
void say(const char* text) {
    std::printf("t=%.3f  %s\n", Director::shared().totalTime(), text);
}

// A filled square in one colour, made in code and kept under a name, so the demo needs no asset files.
void addSquare(const char* name, int side, Color3B colour) {
    // Four bytes per pixel: a side of 160 gives 160 * 160 * 4 = 102400 bytes. The product is
    // worked out in int before the cast, so the side has to stay small enough for that.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side * side * 4));
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = colour.r;
        pixels[i + 1] = colour.g;
        pixels[i + 2] = colour.b;
        pixels[i + 3] = 255;
    }
    // The pixel buffer is moved into the texture, so it must not be used after this line. The name
    // must match the one later given to Sprite::create or MenuItemImage::create.
    TextureCache::shared().add(name, Texture::create(side, side, std::move(pixels), name));
}

// Declared early because the two screens lead to each other: the play button in DemoTitle needs
// playScene(), and the back key in DemoPlay needs DemoTitle::scene().
Scene* playScene();

class DemoTitle : public Layer {
public:
    static Scene* scene() {
        Scene* scene = Scene::create();
        auto* layer = new DemoTitle();
        layer->autorelease();
        layer->build();
        scene->addChild(layer);
        return scene;
    }

private:
    void build() {
        Sprite* ball = Sprite::create("ball.png");
        ball->setPosition(100, 700);
        addChild(ball);
        // Held until the scene is entered, then bounces into place.
        ball->runAction(
            Sequence::create({Ease::bounceOut(MoveTo::create(1.0f, {600, 512})),
                              CallFunc::create([] { say("the ball has landed at (600, 512)"); })}));

        Sprite* spinner = Sprite::create("spinner.png");
        spinner->setPosition(384, 820);
        addChild(spinner);
        // A whole turn every 2 seconds, or 3 degrees per frame at 1/60 s. Each repeat ends at the
        // angle it began with, so the loop shows no jump.
        spinner->runAction(RepeatForever::create(RotateBy::create(2.0f, 360.0f)));

        MenuItemImage* play = MenuItemImage::create("play.png", "play_pressed.png", [](MenuItemImage*) {
            say("play tapped: input off, fading to the play screen over 0.5 s");
            // Input goes off before the scene is replaced, so a second tap during the fade cannot
            // start another replacement.
            EventDispatcher::shared().setEnabled(false);
            Director::shared().replaceScene(TransitionFade::create(0.5f, playScene()));
        });
        // The same point that main() taps first; move one and the other must follow.
        play->setPosition(384, 200);
        Menu* menu = Menu::create({play});
        addChild(menu, 10);
    }
};

// Draws nothing of its own and only listens for touches and the back key. Unlike
// DemoTitle::scene(), create() returns the bare layer, and playScene() puts it in a scene.
class DemoPlay : public Layer {
public:
    static DemoPlay* create() {
        auto* layer = new DemoPlay();
        layer->autorelease();
        layer->build();
        return layer;
    }

private:
    void build() {
        auto* touches = EventListenerTouch::create();
        touches->onTouchBegan = [](Touch* touch) {
            char line[96];
            std::snprintf(line, sizeof line, "play screen touched at (%.0f, %.0f)", touch->location().x,
                          touch->location().y);
            say(line);
            return true;
        };
        EventDispatcher::shared().addListener(touches, this);

        auto* keys = EventListenerKey::create();
        keys->onKeyReleased = [](KeyCode code) {
            if (code != KeyCode::Back)
                return;
            say("back key: sliding a new title screen in from the right over 0.5 s");
            // The title scene is built anew on each back key, so its ball starts again from (100,
            // 700).
            Director::shared().replaceScene(TransitionSlideInR::create(0.5f, DemoTitle::scene()));
        };
        EventDispatcher::shared().addListener(keys, this);
    }
};

Scene* playScene() {
    Scene* scene = Scene::create();
    scene->addChild(DemoPlay::create());
    return scene;
}

class DemoApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        // The squares are registered before DemoTitle::scene() runs below, because building the
        // title looks them up by name.
        addSquare("ball.png", 64, {230, 90, 40});
        addSquare("spinner.png", 40, {60, 160, 220});
        addSquare("play.png", 160, {80, 200, 120});
        addSquare("play_pressed.png", 160, {40, 120, 70});
        Director& director = Director::shared();
        director.setView(std::make_unique<View>("stage demo"));
        director.setAnimationInterval(1.0 / 60.0);
        director.runWithScene(DemoTitle::scene());
        return true;
    }
};

// Returns the exit status for main(): 0 when help was asked for and goes to stdout, 2 when it
// follows a bad option on stderr.
int usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: stage_demo [--headless]\n"
                 "Plays about four seconds of the engine without a window and prints what happened.\n"
                 "The game's own options (--script, --settings, ...) belong to build/release/quillmere.\n");
    return out == stdout ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    // Arguments are handled in order and the first that ends the run wins: "--help --bad" exits
    // with 0, "--bad --help" with 2. The --headless option is accepted but changes nothing.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0)
            return usage(stdout);
        if (std::strcmp(argv[i], "--headless") != 0) {
            std::fprintf(stderr, "stage_demo: unknown option '%s'\n", argv[i]);
            return usage(stderr);
        }
    }

    std::printf("stage demo: the engine without a window, frames of 1/60 s\n");
    // Declared before the loop, which is given its address, so it is destroyed after the loop.
    NullRenderer renderer;
    HeadlessLoop loop(&renderer);
    DemoApp app;
    loop.launch(app);

    // Longer than the ball's 1.0 s bounce, so the landing message comes before the tap on the play
    // button.
    loop.wait(1.5);
    loop.tap({384, 200});
    // Short enough to leave the 0.5 s fade still running when the next tap arrives.
    loop.wait(0.2);
    say("tap during the fade (input is off, nobody hears it)");
    loop.tap({384, 512});
    // With the 0.2 s above this makes at least 1.0 s since the play button was tapped, well past
    // the fade, so the next tap is meant for the play screen.
    loop.wait(0.8);
    loop.tap({300, 400});
    loop.wait(0.5);
    loop.backKey();
    // Covers the 0.5 s slide and leaves time for the new title screen to run.
    loop.wait(1.2);

    std::printf("\nscenes entered:\n");
    for (const Event& event : EventLog::shared().events()) {
        // The kind is checked first because the name field is dereferenced without a test; each
        // scene event has to carry one.
        if (event.kind == "scene")
            std::printf("  t=%.3f  %s\n", event.t, event.field("name")->text().c_str());
    }
    // These totals are read before end() is called on the director, so they describe the engine as
    // the last frame left it.
    std::printf("%llu frames; draw calls in the last one: %d; listeners alive: %zu\n",
                static_cast<unsigned long long>(Director::shared().frameCount()),
                renderer.drawCallsThisFrame(), EventDispatcher::shared().listenerCount());
    Director::shared().end();
    return 0;
}
