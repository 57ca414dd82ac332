/*
 * Turns a request to vibrate into an event that carries its length.
 */
#include "engine/platform/vibrator.h"

#include "engine/base/event_log.h"

namespace stage {

void LoggedVibrator::vibrate(int milliseconds) {
    EventLog::shared().record("vibrate", {{"ms", milliseconds}});
}

} // namespace stage
