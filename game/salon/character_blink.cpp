/*
 * Swaps lashes and closed eye in an endless action; both sprites are captured as plain pointers,
 * so the lashes must live as long as the action runs.
 */
#include "salon/character_blink.h"

#include "engine/action/actions.h"
#include "engine/platform/random.h"
#include "engine/scene/sprite.h"

void startBlinking(stage::Sprite* eyelash, stage::Sprite* eyeblink) {
    // The remainder is 0 to 4: a random 13 leaves 3, so the pause is 9 s.
    const float pause = static_cast<float>(stage::arc4random() % 5 + 6);
    eyeblink->runAction(stage::RepeatForever::create(stage::Sequence::create({
        stage::DelayTime::create(pause),
        stage::CallFunc::create([eyelash, eyeblink] {
            eyelash->setVisible(false);
            eyeblink->setVisible(true);
        }),
        stage::DelayTime::create(0.1f),
        stage::CallFunc::create([eyelash, eyeblink] {
            eyelash->setVisible(true);
            eyeblink->setVisible(false);
        }),
    })));
}
