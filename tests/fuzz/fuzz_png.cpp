// Picture bytes as the texture cache decodes them.
#include "engine/base/ref.h"
#include "engine/core/engine.h"
#include "engine/render/texture_cache.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static stage::Engine engine;
    std::string error;
    stage::TextureCache::decodePng(data, size, "fuzz.png", &error);
    engine.autoreleasePool().drain();
    return 0;
}
