/*
 * Defines construction and destruction here, where Font is complete, as its unique_ptr needs.
 */
#include "engine/render/font_cache.h"

#include "engine/render/font.h"

namespace stage {

FontCache::FontCache() = default;

FontCache::~FontCache() = default;

void FontCache::clear() {
    m_fonts.clear();
    m_files.clear();
}

} // namespace stage
