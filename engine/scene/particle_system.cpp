/*
 * Simulates and draws a pool of particles described by a definition. A factory resolves the
 * definition and its picture, the constructor reserves the pool, and entering the tree schedules
 * the per-frame update. Each update first emits new particles, with starting values scattered by
 * the system's own random sequence, then ages and moves the whole pool, newborns included. Drawing
 * turns each survivor into one quad, joining the world point it left from with its offset in node
 * units. Starting and stopping touch only the emission state, so live particles play on;
 * restarting also empties the pool.
 */
#include "engine/scene/particle_system.h"

#include "engine/base/event_log.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {

// Each system draws from its own sequence, so particles never shift the game's random numbers; the
// seeds follow creation order, so a headless run looks the same every time.
std::uint32_t nextSeed() {
    // Incremented before use, so the first seed is not zero: xorshift started from zero would give
    // zero for good.
    static std::uint32_t counter = 0;
    return 0x9E3779B9u * ++counter;
}

Color4F clamped(Color4F c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

// Our pictures and vertex colours carry premultiplied alpha, so a file's "source alpha" factor
// becomes "one" (the colour is already multiplied).
BlendFunc forPremultiplied(BlendFunc blend) {
    // With alpha already multiplied in, a source alpha factor would apply it a second time and
    // darken soft edges. The destination factor stays, so additive (source alpha, one) becomes
    // (one, one).
    if (blend.src == blend::kSrcAlpha)
        blend.src = blend::kOne;
    return blend;
}

// An asset file of that name wins over the embedded picture. Embedded data without a name yields
// no texture, since there is no key to keep it under.
Texture* definitionTexture(const ParticleDefinition& d) {
    if (d.textureImageData.empty() || d.textureFileName.empty() ||
        FileUtils::shared().assetExists(d.textureFileName))
        return d.textureFileName.empty() ? nullptr : TextureCache::shared().texture(d.textureFileName);
    // The picture travels inside the definition; keep it under its name like any other.
    if (TextureCache::shared().contains(d.textureFileName))
        return TextureCache::shared().texture(d.textureFileName);
    std::string why;
    Texture* texture = TextureCache::decodePng(d.textureImageData.data(), d.textureImageData.size(),
                                               d.textureFileName, &why);
    if (texture == nullptr) {
        if (EventLog::shared().recordMissingFile(d.textureFileName))
            log("particles", "embedded picture \"%s\" is broken: %s", d.textureFileName.c_str(), why.c_str());
        return nullptr;
    }
    // The next system with the same picture name finds it by contains() above and skips the
    // decoding.
    TextureCache::shared().add(d.textureFileName, texture);
    return texture;
}

} // namespace

ParticleSystem* ParticleSystem::create(std::string_view file) {
    const std::string name(file);
    std::optional<ParticleDefinition> definition;
    std::string why = "no such file";
    // Without a path, the initial "no such file" remains the logged reason; otherwise fromFile()
    // can replace it.
    if (const auto path = FileUtils::shared().assetPath(name))
        definition = ParticleDefinition::fromFile(*path, &why);
    if (!definition) {
        if (EventLog::shared().recordMissingFile(name))
            log("particles", "cannot load \"%s\": %s", name.c_str(), why.c_str());
        definition.emplace();
        // A limit of 0 keeps the emission loop from running, so callers get a valid but empty
        // system instead of null.
        definition->maxParticles = 0;
    }
    ParticleSystem* system = createWithDefinition(*definition);
    system->m_fileName = name;
    return system;
}

ParticleSystem* ParticleSystem::createWithDefinition(const ParticleDefinition& definition, Texture* texture) {
    auto* system =
        new ParticleSystem(definition, texture != nullptr ? texture : definitionTexture(definition));
    // The caller must retain the system or add it to a parent to keep it past the pool's release.
    system->autorelease();
    return system;
}

// m_blend is computed from m_definition, which therefore has to stay declared before it; the
// parameter has been moved from by then.
ParticleSystem::ParticleSystem(ParticleDefinition definition, Texture* texture)
    : m_definition(std::move(definition)), m_texture(texture), m_blend(forPremultiplied(m_definition.blend)),
      m_random(nextSeed()) {
    // The picture is no longer needed once decoded; the definition is kept for its numbers.
    m_definition.textureImageData = {};
    // Update never emits beyond maxParticles, so push_back() does not reallocate during play.
    m_particles.reserve(static_cast<std::size_t>(m_definition.maxParticles));
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Here rather than at creation, so a system removed with cleanup and added again still runs.
    scheduleUpdate();
}

void ParticleSystem::setTexture(Texture* texture) {
    m_texture = texture;
}

void ParticleSystem::start() {
    // A running emission is left alone, so calling this repeatedly does not prolong a finite
    // duration.
    if (m_active)
        return;
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
}

void ParticleSystem::stop() {
    // m_elapsed is kept, so getElapsed() still tells how long the emission ran.
    m_active = false;
    m_emitCounter = 0.0f;
}

void ParticleSystem::restart() {
    // Clearing keeps the reserved capacity, so the fresh emission needs no allocation.
    m_particles.clear();
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
}

// Uniform in [base - variance, base + variance].
float ParticleSystem::spread(float base, float variance) {
    // xorshift32
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    // The upper 24 bits fit a float exactly and give a unit in [0, 1). With base 10, variance 2
    // and unit 0.75 the result is 10 + 2 * 0.5 = 11. Each call advances the sequence even at zero
    // variance, so adding or reordering calls changes every later particle.
    const float unit = static_cast<float>(m_random >> 8) / static_cast<float>(1u << 24);
    return base + variance * (unit * 2.0f - 1.0f);
}

void ParticleSystem::emit(Vec2 worldOrigin) {
    const ParticleDefinition& d = m_definition;
    const float life = spread(d.lifespan, d.lifespanVariance);
    // Written as a negation so NaN is rejected too; the rates below divide by life. The caller
    // still deducts this particle's share of time, so its loop ends.
    if (!(life > 0.0f))
        return;
    Particle p{};
    p.life = life;
    p.origin = worldOrigin;
    p.position = {spread(0.0f, d.sourcePositionVariance.x), spread(0.0f, d.sourcePositionVariance.y)};

    const Color4F start = clamped(
        {spread(d.startColor.r, d.startColorVariance.r), spread(d.startColor.g, d.startColorVariance.g),
         spread(d.startColor.b, d.startColorVariance.b), spread(d.startColor.a, d.startColorVariance.a)});
    const Color4F end = clamped(
        {spread(d.finishColor.r, d.finishColorVariance.r), spread(d.finishColor.g, d.finishColorVariance.g),
         spread(d.finishColor.b, d.finishColorVariance.b), spread(d.finishColor.a, d.finishColorVariance.a)});
    p.color = start;
    // Change per second, arranged to reach the end value as life runs out: alpha from 1 to 0 over
    // 2 seconds gives -0.5.
    p.colorDelta = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    const float startSize = std::max(0.0f, spread(d.startSize, d.startSizeVariance));
    // A negative finish size keeps the start size.
    const float endSize =
        d.finishSize < 0.0f ? startSize : std::max(0.0f, spread(d.finishSize, d.finishSizeVariance));
    p.size = startSize;
    p.sizeDelta = (endSize - startSize) / life;

    p.rotation = spread(d.rotationStart, d.rotationStartVariance);
    p.rotationDelta = (spread(d.rotationEnd, d.rotationEndVariance) - p.rotation) / life;

    const float angle = degreesToRadians(spread(d.angle, d.angleVariance));
    if (d.emitterType == ParticleDefinition::EmitterType::Gravity) {
        const float speed = spread(d.speed, d.speedVariance);
        // Angles run counter-clockwise from +x: 90 degrees at speed 100 gives a velocity of about
        // (0, 100), straight up.
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAcceleration = spread(d.radialAcceleration, d.radialAccelerationVariance);
        p.tangentialAcceleration = spread(d.tangentialAcceleration, d.tangentialAccelerationVariance);
    } else {
        p.angle = angle;
        p.radius = spread(d.maxRadius, d.maxRadiusVariance);
        // The radius travels from the maximum to the minimum over the lifetime; 100 to 0 in 2
        // seconds is -50 per second.
        p.radiusDelta = (spread(d.minRadius, d.minRadiusVariance) - p.radius) / life;
        p.degreesPerSecond = spread(d.rotatePerSecond, d.rotatePerSecondVariance);
        // Replaces the scattered source position set above, which serves gravity emitters only.
        p.position = Vec2{std::cos(angle), std::sin(angle)} * p.radius;
    }
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (dt <= 0.0f)
        return;
    const ParticleDefinition& d = m_definition;
    if (m_active) {
        m_elapsed += dt;
        if (d.emissionRate > 0.0f) {
            // Taken once per update, so particles born in the same frame share one world origin.
            const Vec2 origin = convertToWorldSpace(getAnchorPointInPoints());
            const float perParticle = 1.0f / d.emissionRate;
            const auto max = static_cast<std::size_t>(d.maxParticles);
            m_emitCounter += dt;
            // At 50 particles per second each costs 0.02 s; a 0.05 s frame emits two and carries
            // about 0.01 s into the next.
            while (m_emitCounter > perParticle && m_particles.size() < max) {
                emit(origin);
                m_emitCounter -= perParticle;
            }
            // A full pool does not save up particles for later.
            if (m_particles.size() >= max)
                m_emitCounter = std::min(m_emitCounter, perParticle);
        }
        // Checked after emitting, so the frame that reaches the duration still emits. Zero
        // duration gives one update's worth; a negative one runs on.
        if (d.duration >= 0.0f && m_elapsed >= d.duration)
            stop();
    }

    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.life -= dt;
        if (p.life <= 0.0f) {
            // Order does not matter between particles of one system: swap the last one in.
            p = m_particles.back();
            // The index stays put, so the particle swapped into this slot is still aged in this
            // pass.
            m_particles.pop_back();
            continue;
        }
        if (d.emitterType == ParticleDefinition::EmitterType::Gravity) {
            const float distance = p.position.length();
            // A particle exactly at its origin has no outward direction; zero avoids a division by
            // zero. The tangential direction is the radial one turned a quarter counter-clockwise:
            // (1, 0) becomes (0, 1).
            const Vec2 radial = distance > 0.0f ? p.position / distance : Vec2{};
            const Vec2 tangential{-radial.y, radial.x};
            const Vec2 acceleration =
                d.gravity + radial * p.radialAcceleration + tangential * p.tangentialAcceleration;
            p.velocity += acceleration * dt;
            p.position += p.velocity * dt;
        } else {
            p.angle += degreesToRadians(p.degreesPerSecond) * dt;
            p.radius += p.radiusDelta * dt;
            // Recomputed from angle and radius each time, so the orbit does not drift by
            // accumulated steps.
            p.position = Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
        }
        p.color.r += p.colorDelta.r * dt;
        p.color.g += p.colorDelta.g * dt;
        p.color.b += p.colorDelta.b * dt;
        p.color.a += p.colorDelta.a * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        ++i;
    }
}

std::size_t ParticleSystem::prepareToDraw(Renderer& renderer) {
    return m_texture ? renderer.prepare(*m_texture) : 0;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toScene) {
    if (m_particles.empty())
        return;
    // Particles remember the world point they left from; bring it into this node's space now.
    const AffineTransform worldToNode = nodeToWorldTransform().inverse();
    const Color3B tint = getColor();
    const float opacity = static_cast<float>(getOpacity()) / 255.0f;
    for (const Particle& p : m_particles) {
        // The origin is mapped afresh each draw, which holds particles in place in the world while
        // the emitter moves.
        const Vec2 centre = worldToNode.apply(p.origin) + p.position;
        const float half = p.size * 0.5f;
        // Positive rotation turns clockwise, as nodes do.
        const float r = degreesToRadians(p.rotation);
        // Half extents of the quad. At 90 degrees right becomes (0, -half), pointing down, and up
        // becomes (half, 0).
        const float cs = std::cos(r) * half, sn = std::sin(r) * half;
        const Vec2 right{cs, -sn}, up{sn, cs};
        const Color4F c = clamped(p.color);
        const float a = c.a * opacity;
        // The colour is multiplied by the final alpha to match premultiplied blending: red 1 at
        // alpha 0.5 with tint 255 gives 128, and so does alpha.
        const Color4B color(static_cast<std::uint8_t>(std::lround(c.r * a * tint.r)),
                            static_cast<std::uint8_t>(std::lround(c.g * a * tint.g)),
                            static_cast<std::uint8_t>(std::lround(c.b * a * tint.b)),
                            static_cast<std::uint8_t>(std::lround(a * 255.0f)));
        // Strip order from the bottom-left; v is 1 at the bottom because picture rows run down
        // while y runs up.
        const Vertex quad[4] = {
            {toScene.apply(centre - right - up), 0.0f, 1.0f, color},
            {toScene.apply(centre + right - up), 1.0f, 1.0f, color},
            {toScene.apply(centre - right + up), 0.0f, 0.0f, color},
            {toScene.apply(centre + right + up), 1.0f, 0.0f, color},
        };
        renderer.drawQuad(m_texture.get(), quad, m_blend);
    }
}

} // namespace stage
