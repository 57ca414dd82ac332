// Picture bytes as the texture cache decodes them.
#include "engine/base/ref.h"
#include "engine/render/texture_cache.h"
#include "fuzz_engine.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    stage::Engine& engine = fuzzEngine();
    std::string error;
    stage::TextureCache::decodePng(data, size, "fuzz.png", &error);
    // Emptied after each input, so that an object the decoder left in the pool does not pile up
    // over a long run.
    engine.autoreleasePool().drain();
    return 0;
}
