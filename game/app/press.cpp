/*
 * Builds a button's press as one action sequence: down, back, optional pause, optional follow-up.
 */
#include "app/press.h"

#include "engine/action/actions.h"
#include "engine/scene/node.h"

#include <vector>

void pressThen(stage::Node* node, const Squash& squash, stage::Action* then) {
    // ScaleTo ends at an absolute scale, so a node not resting at 1 needs its own `rest`.
    stage::IntervalAction* back = stage::ScaleTo::create(squash.seconds, squash.rest.x, squash.rest.y);
    std::vector<stage::Action*> steps = {
        stage::ScaleTo::create(squash.seconds, squash.down.x, squash.down.y),
        squash.bounces ? static_cast<stage::Action*>(stage::Ease::backOut(back)) : back,
    };
    if (squash.pause > 0.0f)
        steps.push_back(stage::DelayTime::create(squash.pause));
    // Comes last: with the default 0.2 s and no pause, 0.4 s after the press.
    if (then)
        steps.push_back(then);
    node->runAction(stage::Sequence::create(steps));
}
