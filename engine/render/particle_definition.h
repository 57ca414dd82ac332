#pragma once

#include "engine/base/math.h"
#include "engine/render/renderer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

// A particle effect as the common XML property-list format describes it. Angles in degrees,
// counter-clockwise from +x; positions, speeds and sizes in design units; times in seconds.
// Every "...Variance" is the half-width of a uniform spread around its base value.
struct ParticleDefinition {
    enum class EmitterType : std::uint8_t { Gravity = 0, Radial = 1 };

    int maxParticles = 0;
    // Seconds of emission; negative emits until stopped.
    float duration = -1.0f;
    // Particles per second; the file's maxParticles / particleLifespan unless it names a rate.
    float emissionRate = 0.0f;
    EmitterType emitterType = EmitterType::Gravity;

    float lifespan = 0.0f, lifespanVariance = 0.0f;
    float angle = 0.0f, angleVariance = 0.0f;
    Vec2 sourcePositionVariance;

    float startSize = 0.0f, startSizeVariance = 0.0f;
    // Negative means "same as the start size".
    float finishSize = 0.0f, finishSizeVariance = 0.0f;
    float rotationStart = 0.0f, rotationStartVariance = 0.0f;
    float rotationEnd = 0.0f, rotationEndVariance = 0.0f;

    // Straight (not premultiplied) colours, channels 0..1.
    Color4F startColor{0, 0, 0, 0}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{0, 0, 0, 0}, finishColorVariance{0, 0, 0, 0};

    // Gravity emitter.
    Vec2 gravity;
    float speed = 0.0f, speedVariance = 0.0f;
    float radialAcceleration = 0.0f, radialAccelerationVariance = 0.0f;
    float tangentialAcceleration = 0.0f, tangentialAccelerationVariance = 0.0f;

    // Radial emitter: particles circle the source, from maxRadius to minRadius over their life.
    float maxRadius = 0.0f, maxRadiusVariance = 0.0f;
    float minRadius = 0.0f, minRadiusVariance = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f;

    // As the file gives it (for straight-alpha pictures); the particle system adapts it.
    BlendFunc blend = BlendFunc::straightAlpha();

    std::string textureFileName;
    // The picture embedded in the file (base64 of gzip data), already unpacked: a PNG file's bytes.
    std::vector<std::uint8_t> textureImageData;

    // Nullopt with `error` set (saying where and what) when the text is not such a file.
    static std::optional<ParticleDefinition> fromXml(std::string_view xml, std::string* error = nullptr);
    static std::optional<ParticleDefinition> fromFile(const std::string& path, std::string* error = nullptr);
};

} // namespace stage
