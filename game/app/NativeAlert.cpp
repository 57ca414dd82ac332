/*
 * Shows the host's alert dialogs and routes each answer to the callback given with the dialog. The
 * host's id for a dialog is the key: showWithCallback() stores the tag and callback under it, and
 * alertDidDismiss() looks them up, runs the callback and drops the entry. The table is shared by
 * all callers, and an answer also updates the game-wide isPopupTap.
 */
#include "app/NativeAlert.h"

#include "app/game_state.h"
#include "app/host_bridge.h"

#include <map>
#include <utility>

// The class path is a build setting (a CMake cache variable).
const char* const NativeAlertClassName = QUILLMERE_NATIVE_ALERT_CLASS;

namespace {

struct Waiting {
    int tag = 0;
    NativeAlert::Callback callback;
};

std::map<std::string, Waiting, std::less<>>& table() {
    // Built on the first call, so it is ready however early a dialog is shown.
    static std::map<std::string, Waiting, std::less<>> waiting;
    return waiting;
}

} // namespace

void NativeAlert::showWithCallback(const std::string& title, const std::string& message,
                                   const std::string& cancelButtonTitle, const std::string& returnButtonTitle,
                                   const std::string& otherButtonTitle, int tag, Callback callback) {
    auto alertId =
        host_bridge::showAlert(title, message, cancelButtonTitle, returnButtonTitle, otherButtonTitle);
    // No id or no callback means no entry. Every stored callback can therefore be called without a
    // check, as calling an empty std::function would throw.
    if (!alertId || !callback)
        return;
    // If the host hands out an id that is still in the table, the newer dialog takes over the
    // entry.
    table().insert_or_assign(*alertId, Waiting{tag, std::move(callback)});
}

void NativeAlert::show(const std::string& title, const std::string& message,
                       const std::string& cancelButtonTitle) {
    showWithCallback(title, message, cancelButtonTitle, "", "", 0, {});
}

void NativeAlert::alertDidDismiss(const std::string& alertId, int buttonIndex) {
    auto found = table().find(alertId);
    if (found == table().end())
        return;
    // Copies: the callback may show another dialog, which changes the table (and perhaps the text
    // alertId refers to).
    std::string id = alertId;
    Waiting entry = found->second;
    // Any other code, such as -3, stays ButtonTypeOther and leaves isPopupTap at its earlier
    // value.
    ButtonType button = ButtonTypeOther;
    if (buttonIndex == host_bridge::kPositiveButton) {
        button = ButtonTypePositive;
        isPopupTap = true;
    } else if (buttonIndex == host_bridge::kNegativeButton) {
        button = ButtonTypeNegative;
        isPopupTap = false;
    }
    // isPopupTap is already set here, so the callback can read it.
    entry.callback(entry.tag, button);
    // Erasing by key does nothing if the callback has already emptied the table; an iterator kept
    // from the lookup would be invalid then.
    table().erase(id);
}

std::size_t NativeAlert::waitingAlerts() {
    return table().size();
}

void NativeAlert::forgetAlerts() {
    table().clear();
}
