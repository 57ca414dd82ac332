/*
 * Sends each request to the installed host calls first, then uses the outcome to decide whether
 * the engine must act it out. Vibration and alerts have such a fallback; plain activity calls do
 * not. Prompt answers travel the other way, through a button code to NativeAlert.
 */
#include "app/host_bridge.h"

#include "app/CommonClass.h"
#include "app/NativeAlert.h"

#include "engine/platform/host_calls.h"
#include "engine/platform/vibrator.h"

namespace host_bridge {

namespace {

// JNI form of five String parameters and a String result; it must match the argument list in
// showAlert.
constexpr char kShowAlertSignature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
                                       "String;Ljava/lang/String;)Ljava/lang/String;";

// True when the call was taken and no real host acts on it.
bool actOutHere(bool taken) {
    // A call that was not taken gives false too, so the engine does not act it out either.
    return taken && !stage::HostCalls::shared().reachesRealHost();
}

} // namespace

void callActivity(const char* method) {
    stage::HostCalls::shared().callStaticVoid(HostActivityClassName, method, "()V", {});
}

void vibrate(int milliseconds) {
    if (actOutHere(stage::HostCalls::shared().callStaticVoid(HostHelperClassName, "vibrate", "(I)V",
                                                             {milliseconds})))
        stage::Vibrator::shared().vibrate(milliseconds);
}

void cancelVibrate() {
    if (actOutHere(
            stage::HostCalls::shared().callStaticVoid(HostHelperClassName, "cancelVibrate", "()V", {})))
        stage::Vibrator::shared().cancel();
}

std::optional<std::string> showAlert(const std::string& title, const std::string& message,
                                     const std::string& cancelCaption, const std::string& returnCaption,
                                     const std::string& otherCaption) {
    auto alertId = stage::HostCalls::shared().callStaticString(
        NativeAlertClassName, "showNativeAlert", kShowAlertSignature,
        {title, message, cancelCaption, returnCaption, otherCaption});
    // Leaves with nullopt for a call not taken, or with the id a real host gave; only a recorded
    // call goes on to the prompt.
    if (!actOutHere(alertId.has_value()))
        return alertId;
    // The host's cancel button is its negative one, the return button its positive one.
    return stage::Prompter::shared().ask({title, message, cancelCaption, returnCaption, otherCaption});
}

void promptAnswered(const std::string& promptId, stage::PromptAnswer answer) {
    // An answer that is neither positive nor negative is reported as the other button.
    int button = kOtherButton;
    if (answer == stage::PromptAnswer::Positive)
        button = kPositiveButton;
    else if (answer == stage::PromptAnswer::Negative)
        button = kNegativeButton;
    NativeAlert::alertDidDismiss(promptId, button);
}

} // namespace host_bridge
