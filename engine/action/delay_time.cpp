#include "engine/action/delay_time.h"

namespace stage {

DelayTime* DelayTime::create(float duration) {
    DelayTime* action = new DelayTime(duration);
    action->autorelease();
    return action;
}

} // namespace stage
