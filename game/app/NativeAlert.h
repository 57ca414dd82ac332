#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Class path of the Java class that shows the dialogs and reports their answers.
extern const char* const NativeAlertClassName;

// The host's native alert dialog. Each dialog shown with a callback waits in a table under the id the
// host gave it until the host reports the button that closed it.
class NativeAlert {
public:
    // The button as the game sees it.
    enum ButtonType : int {
        ButtonTypeNegative = -1,
        ButtonTypeOther = 0,
        ButtonTypePositive = 1,
    };
    using Callback = std::function<void(int tag, ButtonType button)>;

    // Captions left empty give no button. Without a callback the answer is not waited for.
    static void showWithCallback(const std::string& title, const std::string& message,
                                 const std::string& cancelButtonTitle, const std::string& returnButtonTitle,
                                 const std::string& otherButtonTitle, int tag, Callback callback);
    static void show(const std::string& title, const std::string& message,
                     const std::string& cancelButtonTitle);

    // The host's report: the dialog `alertId` was closed with the host's button code (-1 positive, -2
    // negative, anything else another button). Ids not waiting are ignored.
    static void alertDidDismiss(const std::string& alertId, int buttonIndex);

    // Dialogs shown and not answered yet.
    static std::size_t waitingAlerts();
    // Forgets every waiting dialog (tests, like resetGameState()).
    static void forgetAlerts();
};
