#include "engine/base/hash_index.h"

namespace stage {

void HashIndex::insert(std::uint32_t hash, std::uint32_t id) {
    // At most half full, so a look-up that misses stops within a few slots.
    if ((m_size + 1) * 2 > m_slots.size())
        grow();
    place({hash, id});
    ++m_size;
}

void HashIndex::place(Slot slot) {
    std::size_t at = slot.hash & m_mask;
    while (m_slots[at].id != kNone)
        at = (at + 1) & m_mask;
    m_slots[at] = slot;
}

void HashIndex::grow() {
    std::vector<Slot> old(m_slots.empty() ? 16 : m_slots.size() * 2);
    old.swap(m_slots);
    m_mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.id != kNone)
            place(slot);
    }
}

bool HashIndex::erase(std::uint32_t hash, std::uint32_t id) {
    if (m_slots.empty())
        return false;
    std::size_t hole = hash & m_mask;
    while (m_slots[hole].id != id || m_slots[hole].hash != hash) {
        if (m_slots[hole].id == kNone)
            return false;
        hole = (hole + 1) & m_mask;
    }
    // Later slots of the same run move back into the hole when their home is not between the hole and
    // them, so every entry stays reachable from its home without markers for the removed.
    for (std::size_t next = (hole + 1) & m_mask; m_slots[next].id != kNone; next = (next + 1) & m_mask) {
        const std::size_t home = m_slots[next].hash & m_mask;
        const bool homeAfterHole = ((next - home) & m_mask) < ((next - hole) & m_mask);
        if (homeAfterHole)
            continue;
        m_slots[hole] = m_slots[next];
        hole = next;
    }
    m_slots[hole] = Slot{};
    --m_size;
    return true;
}

} // namespace stage
