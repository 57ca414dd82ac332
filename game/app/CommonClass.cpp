/*
 * Forwards the game's ad, exit and vibration requests to the Java host and carries out what the
 * host reports back. Requests go out through host_bridge and return no result here. Reports pause
 * or resume the loop, show a message or flush the settings. A banner report enters at
 * ScaleMyView(), which marks the banner as loaded and goes on to scaleMyView() to shrink the
 * running scene.
 */
#include "app/CommonClass.h"

#include "app/game_state.h"
#include "app/host_bridge.h"
#include "app/player_pause.h"

#include "engine/base/log.h"
#include "engine/core/director.h"
#include "engine/platform/message_box.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"

// The class paths are build settings (CMake cache variables).
const char* const HostActivityClassName = QUILLMERE_HOST_ACTIVITY_CLASS;
const char* const HostHelperClassName = QUILLMERE_HOST_HELPER_CLASS;

bool CommonClass::isAdShowing = true;

using host_bridge::callActivity;

void CommonClass::FullAd() {
    callActivity("displayInterstitial");
}

void CommonClass::ShowBannerAd() {
    callActivity("showAd");
    isAdShowing = true;
}

void CommonClass::HideBannerAd() {
    callActivity("hideAd");
    isAdShowing = false;
}

void CommonClass::VideoAd() {
    callActivity("ShowRewardedVideo");
}

void CommonClass::ExitPopup() {
    callActivity("ExitPopup");
}

void CommonClass::Vibrate(int milliseconds) {
    host_bridge::vibrate(milliseconds);
}

void CommonClass::CancelVibrate() {
    host_bridge::cancelVibrate();
}

void CommonClass::scaleMyView() {
    stage::Director& director = stage::Director::shared();
    stage::Scene* scene = director.runningScene();
    // Without a running scene no ratio is stored either, so the stored value changes only along
    // with a scene's scale.
    if (!scene)
        return;
    stage::Size window = director.winSize();
    // A wide window gives 0.85, a tall or square one 0.91. At 1280 by 720 the scene keeps 85% of
    // its height, which leaves 7.5% free at each end.
    float ratio = window.width > window.height ? 0.85f : 0.91f;
    stage::SettingsStore& store = stage::SettingsStore::shared();
    store.setFloatForKey(kAdScaleRatioKey, ratio);
    store.flush();
    // Scenes scale about their centre: the banner gets a free band at the top and at the bottom.
    scene->setScaleY(ratio);
}

void CommonClass::VideoDone() {
    stage::log("host", "videoaddone %d", WhichLevel);
    stage::SettingsStore::shared().flush();
}

void CommonClass::VideoFail() {
    stage::MessageBox::shared().show("", "Video Ads not available!");
}

void CommonClass::Resume() {
    resumeGameLoopUnlessHeld();
}

void CommonClass::Pause() {
    stage::Director::shared().pause();
}

void CommonClass::ScaleMyView(bool loaded) {
    if (!loaded)
        return;
    // Set before the scaling, so the flush in scaleMyView() writes the flag out together with the
    // ratio.
    stage::SettingsStore::shared().setBoolForKey(kIsAdLoadedKey, true);
    scaleMyView();
}
