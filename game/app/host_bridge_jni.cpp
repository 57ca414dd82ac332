// The native side of the Java host: JNI_OnLoad and the native methods of the host activity and of the
// native-alert class. Symbol names follow the class paths set at build time.
#include "app/CommonClass.h"
#include "app/GameApplication.h"
#include "app/NativeAlert.h"

#include "engine/platform/host_calls.h"
#include "engine/platform/jni_host.h"

#include <jni.h>

#include <string>

#define QUILLMERE_JNI_PASTE(prefix, method) prefix##_##method
#define QUILLMERE_JNI_NAME(prefix, method) QUILLMERE_JNI_PASTE(prefix, method)
#define HOST_ACTIVITY_METHOD(method) QUILLMERE_JNI_NAME(QUILLMERE_HOST_ACTIVITY_JNI, method)
#define NATIVE_ALERT_METHOD(method) QUILLMERE_JNI_NAME(QUILLMERE_NATIVE_ALERT_JNI, method)

extern "C" {

// Loaded by a Java VM: host calls from now on go to Java.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    static stage::JniHost host(vm);
    stage::HostCalls::setShared(&host);
    // The host loading the library is the game's native entry point.
    applicationMain();
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL HOST_ACTIVITY_METHOD(VideoDone)(JNIEnv*, jclass) {
    CommonClass::VideoDone();
}

JNIEXPORT void JNICALL HOST_ACTIVITY_METHOD(VideoFail)(JNIEnv*, jclass) {
    CommonClass::VideoFail();
}

JNIEXPORT void JNICALL HOST_ACTIVITY_METHOD(Resume)(JNIEnv*, jclass) {
    CommonClass::Resume();
}

JNIEXPORT void JNICALL HOST_ACTIVITY_METHOD(Pause)(JNIEnv*, jclass) {
    CommonClass::Pause();
}

JNIEXPORT void JNICALL HOST_ACTIVITY_METHOD(ScaleMyView)(JNIEnv*, jclass, jboolean loaded) {
    CommonClass::ScaleMyView(loaded != JNI_FALSE);
}

JNIEXPORT void JNICALL NATIVE_ALERT_METHOD(alertDidDismiss)(JNIEnv* env, jclass, jstring alertId,
                                                            jint buttonIndex) {
    // A null id names no dialog.
    if (!alertId)
        return;
    const char* chars = env->GetStringUTFChars(alertId, nullptr);
    // Out of memory: Java throws when this returns.
    if (!chars)
        return;
    std::string id = chars;
    env->ReleaseStringUTFChars(alertId, chars);
    NativeAlert::alertDidDismiss(id, buttonIndex);
}

} // extern "C"
