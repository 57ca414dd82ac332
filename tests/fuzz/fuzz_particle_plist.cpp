// A particle file as the loader reads it: the property list, then its embedded picture.
#include "engine/render/particle_definition.h"
#include "engine/render/texture_cache.h"
#include "fuzz_engine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    stage::Engine& engine = fuzzEngine();
    std::string error;
    auto definition = stage::ParticleDefinition::fromXml(
        std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (definition && !definition->textureImageData.empty()) {
        const auto& image = definition->textureImageData;
        stage::TextureCache::decodePng(image.data(), image.size(), "embedded", &error);
        engine.autoreleasePool().drain();
    }
    return 0;
}
