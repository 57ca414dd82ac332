#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stage {

// An open-addressing index from a 32-bit hash to small ids (linear probing, no tombstones). It holds
// only (hash, id) pairs, eight bytes a slot in one array, and the caller says which id a look-up
// wants, so what the ids name stays wherever the caller keeps it. The hash's low bits are the home
// slot: hashes that differ little land in neighbouring slots, so entries made together (objects
// allocated one after another) are visited together; unrelated ones should differ in every bit.
class HashIndex {
public:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    // The slot holding the id that `matches`, or nullptr; writing through it replaces that id (the
    // hash stays the same).
    template <typename Match> std::uint32_t* find(std::uint32_t hash, Match&& matches) {
        if (m_slots.empty())
            return nullptr;
        for (std::size_t at = hash & m_mask;; at = (at + 1) & m_mask) {
            Slot& slot = m_slots[at];
            if (slot.id == kNone)
                return nullptr;
            if (slot.hash == hash && matches(slot.id))
                return &slot.id;
        }
    }
    template <typename Match> std::uint32_t findId(std::uint32_t hash, Match&& matches) const {
        std::uint32_t* slot = const_cast<HashIndex*>(this)->find(hash, matches);
        return slot ? *slot : kNone;
    }

    // Starts fetching the home slot of `hash`, for a look-up a little later.
    void prefetch(std::uint32_t hash) const {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[hash & m_mask]);
    }

    // The caller knows no id under this hash matches what `id` names.
    void insert(std::uint32_t hash, std::uint32_t id);
    // Drops the entry of `id` (under the hash it was inserted with); false when there is none.
    bool erase(std::uint32_t hash, std::uint32_t id);

    std::size_t size() const { return m_size; }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t id = kNone;
    };

    void grow();
    void place(Slot slot);

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    std::size_t m_size = 0;
};

// Mixes the bits of a 64-bit value down to 32 well-spread ones.
inline std::uint32_t mixHash(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    x ^= x >> 33;
    return static_cast<std::uint32_t>(x);
}

// Objects within the same 64 KB keep their order and spacing (one slot per 16 bytes, so every object
// there has a slot of its own once the table has 4,096), each such region starts at a well-mixed place.
inline std::uint32_t pointerHash(const void* pointer) {
    const auto address = reinterpret_cast<std::uintptr_t>(pointer);
    return static_cast<std::uint32_t>(address >> 4) + mixHash(address >> 16);
}

} // namespace stage
