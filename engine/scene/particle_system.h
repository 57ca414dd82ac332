#pragma once

#include "engine/base/ref.h"
#include "engine/render/particle_definition.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

class Texture;

// Particles from a definition file, emitted at the node's position. Emitted particles live in the
// world: they stay where they were let go when the emitter moves on, while the node's scale still
// sizes them. The system emits for the definition's duration (negative: until stopped); stopping lets
// live particles finish; restarting begins a fresh emission. A finished system stays in the tree; it
// removes nothing by itself. Runs without allocating once made.
class ParticleSystem : public Node {
public:
    // The definition is looked up by exact name among the assets; a missing or broken file gives an
    // empty system (reported once).
    static ParticleSystem* create(std::string_view file);
    // `texture` null: the definition's picture.
    static ParticleSystem* createWithDefinition(const ParticleDefinition& definition,
                                                Texture* texture = nullptr);

    // Emits again (if stopped), keeping the particles alive now.
    void start();
    // No new particles; the live ones play out.
    void stop();
    // Drops every particle and emits from the beginning.
    void restart();
    bool isActive() const { return m_active; }
    std::size_t getParticleCount() const { return m_particles.size(); }
    float getElapsed() const { return m_elapsed; }

    void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture.get(); }
    // Defaults to the definition's, adjusted to premultiplied pictures.
    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc getBlendFunc() const { return m_blend; }

    const ParticleDefinition& getDefinition() const { return m_definition; }
    const std::string& getFileName() const { return m_fileName; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toScene) override;
    std::size_t prepareToDraw(Renderer& renderer) override;

protected:
    ParticleSystem(ParticleDefinition definition, Texture* texture);

private:
    struct Particle {
        Vec2 position; // relative to where it was emitted, in node units
        Vec2 origin;   // the emitter's world position at emission
        Vec2 velocity;
        float radialAcceleration, tangentialAcceleration;
        // Radial emitters.
        float angle, radius, radiusDelta, degreesPerSecond;
        Color4F color, colorDelta;
        float size, sizeDelta;
        float rotation, rotationDelta;
        float life;
    };

    void emit(Vec2 worldOrigin);
    float spread(float base, float variance);

    ParticleDefinition m_definition;
    std::string m_fileName;
    RefPtr<Texture> m_texture;
    BlendFunc m_blend;
    std::vector<Particle> m_particles;
    bool m_active = true;
    float m_elapsed = 0.0f;
    float m_emitCounter = 0.0f;
    std::uint32_t m_random;
};

} // namespace stage
