#include "platform/engine/BlockPool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace orchard {
namespace {

// Blocks taken at once never overlap and hold what was written to them,
// whatever their size, in a class, at a class edge or above every class.
TEST(BlockPoolTest, BlocksTakenTogetherAreDistinctAndKeepTheirBytes) {
    const std::vector<std::size_t> sizes = {1, 31, 32, 33, 64, 100, 2047, 2048, 2049, 5000};
    struct Taken {
        unsigned char* block;
        std::size_t size;
    };
    std::vector<Taken> taken;
    for (int round = 0; round < 3; ++round) {
        for (const std::size_t size : sizes) {
            auto* block = static_cast<unsigned char*>(block_pool::Allocate(size));
            ASSERT_NE(block, nullptr);
            std::memset(block, static_cast<int>(taken.size() & 0xFF), size);
            taken.push_back({block, size});
        }
    }
    std::set<unsigned char*> starts;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        EXPECT_TRUE(starts.insert(taken[i].block).second);
        for (std::size_t b = 0; b < taken[i].size; ++b) {
            ASSERT_EQ(taken[i].block[b], static_cast<unsigned char>(i & 0xFF)) << "block " << i;
        }
    }
    for (const Taken& t : taken) {
        block_pool::Free(t.block, t.size);
    }
    block_pool::Free(nullptr, 16);
}

// The records made through the allocator are built and torn down like any
// other: the pooled memory changes nothing of their lifetime.
TEST(BlockPoolTest, SharedRecordsLiveAndDieAsUsual) {
    struct Counted {
        explicit Counted(int& live) : m_live(live) { ++m_live; }
        ~Counted() { --m_live; }
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) = delete;
        int value = 7;

    private:
        int& m_live;
    };
    int live = 0;
    {
        std::vector<std::shared_ptr<Counted>> records;
        for (int i = 0; i < 100; ++i) {
            records.push_back(std::allocate_shared<Counted>(PoolAllocator<Counted>(), live));
        }
        EXPECT_EQ(live, 100);
        records.resize(50);
        EXPECT_EQ(live, 50);
        const std::weak_ptr<Counted> watched = records.front();
        records.clear();
        EXPECT_EQ(live, 0);
        EXPECT_TRUE(watched.expired());
    }
}

}  // namespace
}  // namespace orchard
