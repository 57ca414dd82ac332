#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"

#include <initializer_list>
#include <vector>

namespace stage {
class Node;
} // namespace stage

// Where a screen's edges are when the window shows more than the design area (a tall phone sees more
// above and below it): the nodes laid out to cover the design area (backgrounds, dimmers) grow, keeping
// their shape, about the design area's centre until they cover the visible area; the nodes laid out
// along the top edge (a screen's home button, a game's best score) keep their distance from the visible
// area's top. The rest stays as laid
// out, whole and centred. Nothing moves where the visible area is the design area.
class VisibleAreaLayout {
public:
    // A node already laid out is not added twice.
    void cover(std::initializer_list<stage::Node*> nodes);
    void pinToTop(std::initializer_list<stage::Node*> nodes);

    // Places every node for `visible` (in scene coordinates, the design area at (0, 0)), from where
    // the last call left it: the game may have moved or scaled a node meanwhile, and keeps that.
    void apply(const stage::Rect& design, const stage::Rect& visible);

private:
    enum class Kind { Cover, Top };
    struct Entry {
        stage::RefPtr<stage::Node> node;
        Kind kind;
        // What the last apply did: the cover's growth, or the pin's shift of its position.
        float applied;
        // The cover's scale as the last apply left it: another one means the game set it anew.
        stage::Vec2 scaleLeft;
    };

    void add(Kind kind, std::initializer_list<stage::Node*> nodes);

    std::vector<Entry> m_entries;
};
