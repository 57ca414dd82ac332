/*
 * Keeps one symbol sprite per carrier and finds it again by its tag, so repeated calls reuse that
 * child instead of stacking new ones.
 */
#include "minigames/colour_symbol_mark.h"

#include "minigames/colour_symbols.h"

#include "engine/scene/sprite.h"

namespace {

// The mark's tag among the carrier's children (the carriers have no other children with a tag).
constexpr int kSymbolTag = 7201;

} // namespace

void markWithSymbol(stage::Sprite* carrier, int symbol, stage::Vec2 at) {
    if (carrier == nullptr)
        return;
    const std::string picture = colourSymbolPicture(symbol);
    auto* mark = dynamic_cast<stage::Sprite*>(carrier->getChildByTag(kSymbolTag));
    if (picture.empty()) {
        // The hidden mark stays attached; a later call with a valid symbol shows it again.
        if (mark != nullptr)
            mark->setVisible(false);
        return;
    }
    if (mark == nullptr) {
        mark = stage::Sprite::create(picture);
        carrier->addChild(mark, 1, kSymbolTag);
    } else if (mark->getImageName() != picture) {
        mark->setTexture(picture);
    }
    // Set on every call, since `at` may have changed while the picture stayed the same.
    mark->setPosition(at);
    mark->setVisible(true);
}

void markWithSymbol(stage::Sprite* carrier, int symbol) {
    if (carrier == nullptr)
        return;
    const stage::Size size = carrier->getContentSize();
    markWithSymbol(carrier, symbol, {size.width / 2.0f, size.height / 2.0f});
}
