/*
 * Checks HashIndex, which files 32-bit ids under 32-bit hashes, against a std::map through 3000
 * random inserts and removals, then checks changing an id in place. Several ids may share a hash,
 * so a look-up takes a hash and a predicate that picks the id among the entries filed there.
 */
#include "engine/base/hash_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace stage {
namespace {

// Against a plain map, with hashes from a few values (long runs that wrap round the table's end, and
// removals from their middle) and from every value.
TEST(HashIndex, FindsWhatWasInsertedAndNothingElseThroughGrowthAndRemovals) {
    for (std::uint32_t hashes : {3u, 40u, 0xffffffffu}) {
        SCOPED_TRACE(hashes);
        // Seeded with the range itself, so each pass repeats exactly from run to run.
        std::mt19937 random(hashes);
        HashIndex index;
        std::map<std::uint32_t, std::uint32_t> model; // id -> hash
        auto check = [&] {
            ASSERT_EQ(index.size(), model.size());
            for (std::uint32_t id = 0; id < 300; ++id) {
                // An absent id is asked for under a hash others may hold, such as 10 % 3 = 1, so
                // the predicate has to turn those entries down.
                auto it = model.find(id);
                // A look-up asks for one id under a hash; only that entry may answer it.
                const std::uint32_t hash = it != model.end() ? it->second : id % hashes;
                std::uint32_t found = index.findId(hash, [&](std::uint32_t other) { return other == id; });
                ASSERT_EQ(found, it != model.end() ? id : HashIndex::kNone) << "id " << id;
            }
        };
        for (int step = 0; step < 3000; ++step) {
            const std::uint32_t id = static_cast<std::uint32_t>(random() % 300);
            auto it = model.find(id);
            if (it == model.end()) {
                const std::uint32_t hash = hashes == 0xffffffffu
                                               ? static_cast<std::uint32_t>(random())
                                               : static_cast<std::uint32_t>(random() % hashes);
                index.insert(hash, id);
                model[id] = hash;
            } else {
                // Flipping the lowest bit often hits a hash in use, 0 becoming 1, so erase must
                // match both hash and id and leave the entry for the next call.
                EXPECT_FALSE(index.erase(it->second ^ 1, id)) << "the wrong hash finds nothing";
                ASSERT_TRUE(index.erase(it->second, id));
                model.erase(it);
            }
            if (step % 50 == 0)
                check();
        }
        check();
        for (auto& [id, hash] : model)
            ASSERT_TRUE(index.erase(hash, id));
        EXPECT_EQ(index.size(), 0u);
        EXPECT_FALSE(index.erase(1, 1));
    }
}

TEST(HashIndex, WritingThroughAFoundSlotReplacesTheId) {
    HashIndex index;
    index.insert(7, 1);
    index.insert(7, 2);
    // The slot gives access to the id alone; the entry stays filed under 7, so a replacement must
    // belong to the same hash.
    std::uint32_t* slot = index.find(7, [](std::uint32_t id) { return id == 1; });
    ASSERT_NE(slot, nullptr);
    *slot = 5;
    EXPECT_EQ(index.findId(7, [](std::uint32_t id) { return id == 1; }), HashIndex::kNone);
    EXPECT_EQ(index.findId(7, [](std::uint32_t id) { return id == 5; }), 5u);
    EXPECT_TRUE(index.erase(7, 5));
    EXPECT_EQ(index.findId(7, [](std::uint32_t id) { return id == 2; }), 2u);
}

} // namespace
} // namespace stage
