/*
 * Loads four numbered particle effects under one parent, each with its own timed action, so the
 * bursts go off after the call has returned.
 */
#include "app/celebration.h"

#include "app/content_name.h"
#include "app/shared_effects.h"

#include "engine/action/actions.h"
#include "engine/scene/particle_system.h"

#include <string>

void fireCelebrationSparkles(stage::Node* parent, std::array<stage::ParticleSystem*, 4>& sparkles, float lead,
                             float cadence, int z) {
    for (int k = 1; k <= 4; ++k) {
        stage::ParticleSystem*& sparkle = sparkles[static_cast<std::size_t>(k - 1)];
        // A slot must be null or point to a live node.
        if (sparkle)
            sparkle->removeFromParent();
        sparkle = stage::ParticleSystem::create(numberedName("sparkel%d.plist", k));
        sparkle->stop();
        // Copied because the callback runs later, when the caller's slot may hold another sparkle.
        stage::ParticleSystem* burst = sparkle;
        std::string sound = numberedName("Sparkle %d.mp3", k);
        // With lead 0.5 and cadence 0.25, sparkle 1 bursts at 0.75 s and sparkle 4 at 1.5 s.
        sparkle->runAction(stage::Sequence::create({
            stage::DelayTime::create(lead + static_cast<float>(k) * cadence),
            stage::CallFunc::create([burst, sound] {
                burst->restart();
                playSound(sound);
            }),
        }));
        parent->addChild(sparkle, z);
    }
    for (std::size_t i = 0; i < sparkles.size(); ++i)
        sparkles[i]->setPosition(kSparklePlaces[i]);
}
