// Test-only natives of org.quillmere.jnitest.BridgeProbe: lets the Java test make the game's outgoing
// host calls and read back what the game did with the host's reports. Loaded after the game library,
// whose symbols it uses.
#include "app/CommonClass.h"
#include "app/NativeAlert.h"
#include "app/game_state.h"

#include "engine/base/event_log.h"
#include "engine/core/director.h"
#include "engine/platform/host_calls.h"
#include "engine/platform/jni_host.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"

#include <jni.h>

#include <string>
#include <vector>

// Builds the exported name by which the JVM finds a native, so PROBE(reset) becomes
// Java_org_quillmere_jnitest_BridgeProbe_reset. The method part must match the Java declaration
// exactly, or the first call throws UnsatisfiedLinkError.
#define PROBE(method) Java_org_quillmere_jnitest_BridgeProbe_##method

namespace {

// Filled by the callback in showPrompt, read by answers() and emptied by reset().
std::vector<std::string> g_answers;

// Copies the characters before releasing them, so the result does not depend on the JNI buffer.
// The value must not be null.
std::string text(JNIEnv* env, jstring value) {
    const char* chars = env->GetStringUTFChars(value, nullptr);
    std::string copy = chars;
    env->ReleaseStringUTFChars(value, chars);
    return copy;
}

// Ends each line with a newline, the last one too, so no lines give an empty text while a single
// empty line gives "\n".
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

// The texts of the events of one kind, their fields joined by '|'.
std::string events(std::string_view kind) {
    std::vector<std::string> lines;
    for (const stage::Event& event : stage::EventLog::shared().events()) {
        if (event.kind != kind)
            continue;
        std::string line;
        // The separator goes before each field but the first, so fields a and b give "a|b". An
        // event without fields still adds an empty line, which keeps the number of lines equal to
        // the number of events.
        for (std::size_t i = 0; i < event.fields.size(); ++i)
            line += (i ? "|" : "") + event.fields[i].value.text();
        lines.push_back(line);
    }
    return joined(lines);
}

} // namespace

extern "C" {

// The probe's own, so loading it does not run the game library's JNI_OnLoad a second time.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) {
    return JNI_VERSION_1_6;
}

// The state cleared here is process-wide and would otherwise carry over from one Java test to the
// next. The installed host is not touched.
JNIEXPORT void JNICALL PROBE(reset)(JNIEnv*, jclass) {
    stage::SettingsStore::shared().openInMemory();
    stage::EventLog::shared().reset();
    stage::Director::shared().reset();
    resetGameState();
    NativeAlert::forgetAlerts();
    g_answers.clear();
}

JNIEXPORT jboolean JNICALL PROBE(hostIsJni)(JNIEnv*, jclass) {
    // Casting the pointer gives null for another kind of host, where casting the reference would
    // throw.
    return dynamic_cast<stage::JniHost*>(&stage::HostCalls::shared()) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL PROBE(fullAd)(JNIEnv*, jclass) {
    CommonClass::FullAd();
}

JNIEXPORT void JNICALL PROBE(showBannerAd)(JNIEnv*, jclass) {
    CommonClass::ShowBannerAd();
}

JNIEXPORT void JNICALL PROBE(hideBannerAd)(JNIEnv*, jclass) {
    CommonClass::HideBannerAd();
}

JNIEXPORT void JNICALL PROBE(videoAd)(JNIEnv*, jclass) {
    CommonClass::VideoAd();
}

JNIEXPORT void JNICALL PROBE(exitPopup)(JNIEnv*, jclass) {
    CommonClass::ExitPopup();
}

JNIEXPORT void JNICALL PROBE(vibrate)(JNIEnv*, jclass, jint milliseconds) {
    CommonClass::Vibrate(milliseconds);
}

JNIEXPORT void JNICALL PROBE(cancelVibrate)(JNIEnv*, jclass) {
    CommonClass::CancelVibrate();
}

JNIEXPORT jboolean JNICALL PROBE(adShowing)(JNIEnv*, jclass) {
    return CommonClass::isAdShowing ? JNI_TRUE : JNI_FALSE;
}

// A host call to a method or a class Java does not have.
JNIEXPORT jboolean JNICALL PROBE(callMissing)(JNIEnv* env, jclass, jstring classPath, jstring method) {
    // The result goes back to Java instead of being checked here, so the Java test decides what a
    // failed lookup should report.
    return stage::HostCalls::shared().callStaticVoid(text(env, classPath), text(env, method), "()V", {})
               ? JNI_TRUE
               : JNI_FALSE;
}

// The exit prompt's pattern: the callback keeps "tag:button" for answers().
JNIEXPORT void JNICALL PROBE(showPrompt)(JNIEnv* env, jclass, jstring title, jstring message, jstring cancel,
                                         jstring confirm, jstring other, jint tag) {
    NativeAlert::showWithCallback(text(env, title), text(env, message), text(env, cancel), text(env, confirm),
                                  text(env, other), tag, [](int answeredTag, NativeAlert::ButtonType button) {
                                      // The lambda captures nothing, so it can run after this
                                      // native has returned, when env and the jstrings may no
                                      // longer be used. An answer with button value 1 to tag 7 is
                                      // kept as "7:1".
                                      g_answers.push_back(std::to_string(answeredTag) + ":" +
                                                          std::to_string(static_cast<int>(button)));
                                  });
}

JNIEXPORT void JNICALL PROBE(showPlain)(JNIEnv* env, jclass, jstring title, jstring message, jstring cancel) {
    NativeAlert::show(text(env, title), text(env, message), text(env, cancel));
}

JNIEXPORT jstring JNICALL PROBE(answers)(JNIEnv* env, jclass) {
    // NewStringUTF makes its own copy, so the temporary text only has to last for the call.
    // Reading does not clear the answers; a second call returns them again until reset().
    return env->NewStringUTF(joined(g_answers).c_str());
}

JNIEXPORT jint JNICALL PROBE(waitingAlerts)(JNIEnv*, jclass) {
    return static_cast<jint>(NativeAlert::waitingAlerts());
}

JNIEXPORT jboolean JNICALL PROBE(popupTap)(JNIEnv*, jclass) {
    return isPopupTap ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL PROBE(setPopupTap)(JNIEnv*, jclass, jboolean value) {
    // A jboolean is a whole byte, so comparing with JNI_FALSE takes any nonzero value as true.
    isPopupTap = value != JNI_FALSE;
}

JNIEXPORT void JNICALL PROBE(setWhichLevel)(JNIEnv*, jclass, jint level) {
    WhichLevel = level;
}

JNIEXPORT jstring JNICALL PROBE(logLines)(JNIEnv* env, jclass) {
    // Covers the whole log rather than the part since a mark, so lines from earlier steps stay in
    // the answer until reset().
    return env->NewStringUTF(events("log").c_str());
}

JNIEXPORT jstring JNICALL PROBE(messageBoxes)(JNIEnv* env, jclass) {
    return env->NewStringUTF(events("message-box").c_str());
}

JNIEXPORT jboolean JNICALL PROBE(paused)(JNIEnv*, jclass) {
    return stage::Director::shared().isPaused() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL PROBE(runScene)(JNIEnv*, jclass) {
    // An empty scene is enough here: it gives sceneScaleY() something to read in place of -1.
    stage::Director::shared().runWithScene(stage::Scene::create());
}

// -1 while no scene runs.
JNIEXPORT jfloat JNICALL PROBE(sceneScaleY)(JNIEnv*, jclass) {
    stage::Scene* scene = stage::Director::shared().runningScene();
    return scene ? scene->getScaleY() : -1.0f;
}

JNIEXPORT jboolean JNICALL PROBE(adLoaded)(JNIEnv*, jclass) {
    // Reads the settings store, not a game global, so it shows what was really stored under the
    // key. The same goes for adScaleRatio().
    return stage::SettingsStore::shared().getBoolForKey(kIsAdLoadedKey) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jfloat JNICALL PROBE(adScaleRatio)(JNIEnv*, jclass) {
    return stage::SettingsStore::shared().getFloatForKey(kAdScaleRatioKey);
}

} // extern "C"
