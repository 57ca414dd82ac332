/*
 * Builds a wait: time passes in the base class while update() does nothing.
 */
#include "engine/action/delay_time.h"

namespace stage {

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

} // namespace stage
