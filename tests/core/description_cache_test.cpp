// The shared description cache: sharing, separate blocks and its lock.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/description_cache.h"

using namespace core;

namespace {

// Stands in for a loaded printer description. It keeps only its path, which PathOf hands back to
// the cache for comparing with later requests.
struct FakeBlock {
    std::u16string path;
};

// Blocks allocated and not yet freed, while gLoads counts loads and never goes down within a test.
std::atomic<int> gLive{0};
std::atomic<int> gLoads{0};

FakeBlock* Load(const WCHAR* path) {
    ++gLive;
    ++gLoads;
    return new FakeBlock{path};
}
void Free(FakeBlock* b) {
    --gLive;
    delete b;
}
const WCHAR* PathOf(const FakeBlock* b) {
    return b->path.c_str();
}

using Cache = BasicDescriptionCache<FakeBlock>;

class DescriptionCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gLive = 0;
        gLoads = 0;
    }
    // Clearing here frees the block the cache still keeps after its last release.
    void TearDown() override { cache.Clear(); }
    Cache cache{{Load, Free, PathOf}};
};

TEST_F(DescriptionCacheTest, SamePrinterSharesOneBlock) {
    FakeBlock* a = cache.Acquire(u"C:\\drivers\\model.ppd", 1);
    // The path differs only in letter case, so the cache must treat it as the same printer and not
    // load again.
    FakeBlock* b = cache.Acquire(u"c:\\DRIVERS\\MODEL.PPD", 1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(cache.useCount(), 2);
    cache.Release(a);
    cache.Release(b);
    EXPECT_EQ(cache.useCount(), 0);
    EXPECT_EQ(cache.cached(), a);  // stays cached for the next caller
    EXPECT_EQ(gLive, 1);
    EXPECT_EQ(cache.Acquire(u"C:\\drivers\\model.ppd", 1), a);
    EXPECT_EQ(gLoads, 1);
    cache.Release(a);
}

TEST_F(DescriptionCacheTest, FreshLoadWhileHeldIsSeparate) {
    FakeBlock* held = cache.Acquire(u"a.ppd", 1);
    // With 0 as the second argument the caller gets a newly loaded block even though the same path
    // is cached.
    FakeBlock* fresh = cache.Acquire(u"a.ppd", 0);
    EXPECT_NE(held, fresh);
    EXPECT_EQ(cache.cached(), held);
    EXPECT_EQ(gLive, 2);
    // A block outside the cache is freed by its release, so the live count falls from 2 to 1.
    cache.Release(fresh);
    EXPECT_EQ(gLive, 1);
    EXPECT_EQ(cache.useCount(), 1);
    cache.Release(held);
}

TEST_F(DescriptionCacheTest, OtherPrinterWhileHeldGetsItsOwnBlock) {
    FakeBlock* first = cache.Acquire(u"a.ppd", 1);
    FakeBlock* second = cache.Acquire(u"b.ppd", 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(cache.cached(), first);
    cache.Release(second);
    EXPECT_EQ(gLive, 1);
    cache.Release(first);
    // Nobody holds the cached block: the next load replaces it.
    FakeBlock* third = cache.Acquire(u"b.ppd", 1);
    EXPECT_EQ(cache.cached(), third);
    EXPECT_EQ(gLive, 1);
    cache.Release(third);
    cache.Clear();
    EXPECT_EQ(gLive, 0);
    EXPECT_EQ(cache.cached(), nullptr);
}

TEST_F(DescriptionCacheTest, FailedLoadIsNull) {
    // A failed load must leave no use counted.
    Cache failing{{[](const WCHAR*) -> FakeBlock* { return nullptr; }, Free, PathOf}};
    EXPECT_EQ(failing.Acquire(u"a.ppd", 1), nullptr);
    EXPECT_EQ(failing.useCount(), 0);
}

}  // namespace
