#include "app/GameApplication.h"

#include "app/game_state.h"
#include "app/player_pause.h"
#include "app/screen_routes.h"

#include "engine/base/design_size.h"
#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/audio.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/view.h"

#include <memory>

namespace {

constexpr char kViewTitle[] = "Quillmere";
constexpr double kFrameInterval = 1.0 / 60.0;

// NOTE: reset() stores the new pointer before it deletes the old one, the order the host expects
// when it enters again.
std::unique_ptr<GameApplication> g_application;

} // namespace

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() = default;

void GameApplication::initContextAttributes() {
    stage::ContextAttributes attributes;
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    attributes.multisamplingCount = 0;
    stage::View::setContextAttributes(attributes);
}

bool GameApplication::applicationDidFinishLaunching() {
    stage::Director& director = stage::Director::shared();
    if (!director.view())
        director.setView(std::make_unique<stage::View>(kViewTitle));

    // Every device gets the tall layout.
    i5_Height = 120;
    isIphone5 = true;

    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    director.view()->setDesignResolutionSize(stage::kDesignSize);

    // The host reads these; each is flushed on its own so it holds even if the next write never comes.
    stage::SettingsStore& store = stage::SettingsStore::shared();
    store.setFloatForKey(kAdScaleRatioKey, 1.0f);
    store.flush();
    store.setBoolForKey(kIsAdLoadedKey, false);
    store.flush();

    director.runWithScene(sceneFactory(ScreenId::LoadingScreen)());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    stage::Director::shared().pause();
    stage::Audio& audio = stage::Audio::shared();
    audio.pauseMusic();
    audio.pauseAllEffects();
}

void GameApplication::applicationWillEnterForeground() {
    // A game the player paused stays paused until its own resume button is tapped.
    resumeGameLoopUnlessHeld();
    stage::Audio& audio = stage::Audio::shared();
    audio.resumeMusic();
    audio.resumeAllEffects();
}

void applicationMain() {
    stage::log("main", "starting the game");
    g_application.reset(new GameApplication());
}

GameApplication* theApplication() {
    return g_application.get();
}
