#pragma once

#include "engine/platform/prompt.h"

#include <optional>
#include <string>

// The bridge's way out to the host, and the only place its Java method names and button codes meet
// the engine. Every call goes to the installed host calls; when they reach a Java host, that host does
// the rest. Otherwise (the desktop, the page, tests and headless runs) the call is only recorded there
// and the engine's own services act it out: the native alert becomes a prompt, vibration goes to the
// vibrator, and a prompt's answer comes back as the button code a Java host would report.
namespace host_bridge {

// Android's dialog button codes, as the host reports them.
inline constexpr int kPositiveButton = -1;
inline constexpr int kNegativeButton = -2;
inline constexpr int kOtherButton = -3;

// A static void method of the host activity that takes nothing (the advertisements, the exit popup).
void callActivity(const char* method);

void vibrate(int milliseconds);
void cancelVibrate();

// The native alert: its id, or nullopt when the host has no such method (nothing was shown).
std::optional<std::string> showAlert(const std::string& title, const std::string& message,
                                     const std::string& cancelCaption, const std::string& returnCaption,
                                     const std::string& otherCaption);

// A prompt's answer, handed on as the host's report of the alert with that id.
void promptAnswered(const std::string& promptId, stage::PromptAnswer answer);

} // namespace host_bridge
