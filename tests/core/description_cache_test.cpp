// The shared description cache: sharing, an entry per printer, separate blocks and its
// lock.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/description_cache.h"

using namespace core;

namespace {

struct FakeBlock {
    std::u16string path;
};

// Load adds one and Free takes one away, so this is the number of blocks alive. gLoads only rises,
// which tells a cache hit from a second load.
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
    // The counters are globals shared by all the tests here, so each test starts them again from
    // zero.
    void SetUp() override {
        gLive = 0;
        gLoads = 0;
    }
    void TearDown() override { cache.Clear(); }
    Cache cache{{Load, Free, PathOf}};
};

// The second path differs from the first only in letter case and must find the same block. The
// last argument of Acquire is 1 to accept a cached block and 0 to demand a fresh load.
TEST_F(DescriptionCacheTest, SamePrinterSharesOneBlock) {
    FakeBlock* a = cache.Acquire(u"C:\\drivers\\model.ppd", 1);
    FakeBlock* b = cache.Acquire(u"c:\\DRIVERS\\MODEL.PPD", 1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(cache.useCount(a), 2);
    cache.Release(a);
    cache.Release(b);
    // A count of zero does not free a cached block: gLive stays 1, and the next Acquire returns
    // the same pointer without a load.
    EXPECT_EQ(cache.useCount(a), 0);
    EXPECT_TRUE(cache.IsCached(a));  // stays cached for the next caller
    EXPECT_EQ(gLive, 1);
    EXPECT_EQ(cache.Acquire(u"C:\\drivers\\model.ppd", 1), a);
    EXPECT_EQ(gLoads, 1);
    cache.Release(a);
}

TEST_F(DescriptionCacheTest, FreshLoadWhileHeldIsSeparate) {
    FakeBlock* held = cache.Acquire(u"a.ppd", 1);
    // The held block may not be replaced under its holder, so the fresh one stays outside the
    // cache and its Release frees it at once: gLive goes from 2 to 1.
    FakeBlock* fresh = cache.Acquire(u"a.ppd", 0);
    EXPECT_NE(held, fresh);
    EXPECT_TRUE(cache.IsCached(held));
    EXPECT_FALSE(cache.IsCached(fresh));
    EXPECT_EQ(gLive, 2);
    cache.Release(fresh);
    EXPECT_EQ(gLive, 1);
    EXPECT_EQ(cache.useCount(held), 1);
    cache.Release(held);
    // Nobody holds it: a fresh load takes its place.
    FakeBlock* replaced = cache.Acquire(u"a.ppd", 0);
    EXPECT_NE(replaced, held);
    EXPECT_TRUE(cache.IsCached(replaced));
    EXPECT_EQ(gLive, 1);
    cache.Release(replaced);
}

TEST_F(DescriptionCacheTest, EachPrinterKeepsItsOwnEntry) {
    FakeBlock* first = cache.Acquire(u"a.ppd", 1);
    FakeBlock* second = cache.Acquire(u"b.ppd", 1);
    EXPECT_NE(first, second);
    cache.Release(second);
    cache.Release(first);
    // Asking in turn loads each printer once.
    for (int i = 0; i < 5; ++i) {
        cache.Release(cache.Acquire(u"a.ppd", 1));
        cache.Release(cache.Acquire(u"B.PPD", 1));
    }
    // The first two calls loaded both blocks. The ten calls in the loop add no load, as "B.PPD"
    // finds the entry of "b.ppd".
    EXPECT_EQ(gLoads, 2);
    EXPECT_EQ(gLive, 2);
    EXPECT_EQ(cache.useCount(), 0u);
    cache.Clear();
    EXPECT_EQ(gLive, 0);
    EXPECT_EQ(cache.cachedCount(), 0u);
}

TEST_F(DescriptionCacheTest, FullCacheGivesUpTheOldestUnheldEntry) {
    const std::size_t entries = Cache::kEntries;
    std::vector<std::u16string> paths;
    for (std::size_t i = 0; i <= entries + 1; ++i)
        paths.push_back(u"p" + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u".ppd");
    FakeBlock* held = cache.Acquire(paths[0].c_str(), 1);  // the oldest, but held
    for (std::size_t i = 1; i < entries; ++i)
        cache.Release(cache.Acquire(paths[i].c_str(), 1));
    EXPECT_EQ(cache.cachedCount(), entries);
    // A new printer takes the entry of paths[1], used longest ago among the unheld.
    FakeBlock* next = cache.Acquire(paths[entries].c_str(), 1);
    EXPECT_TRUE(cache.IsCached(next));
    EXPECT_TRUE(cache.IsCached(held));
    // One load more than there are entries has happened and one block was freed, so the number
    // alive is again the number of entries.
    EXPECT_EQ(gLive, static_cast<int>(entries));
    const int loads = gLoads;
    // paths[2] has to be asked for before paths[1]. The miss on paths[1] gives up another unheld
    // entry, and paths[2] would be the oldest one if it had not just been used.
    cache.Release(cache.Acquire(paths[2].c_str(), 1));
    EXPECT_EQ(gLoads, loads);  // still cached
    cache.Release(cache.Acquire(paths[1].c_str(), 1));
    EXPECT_EQ(gLoads, loads + 1);  // was given up
    cache.Release(next);
    cache.Release(held);
}

TEST_F(DescriptionCacheTest, AllEntriesHeldGivesTheCallerItsOwnBlock) {
    std::vector<FakeBlock*> held;
    for (std::size_t i = 0; i < Cache::kEntries; ++i) {
        const std::u16string path = u"h" + std::u16string(1, static_cast<char16_t>(u'a' + i));
        held.push_back(cache.Acquire(path.c_str(), 1));
    }
    FakeBlock* alone = cache.Acquire(u"other.ppd", 1);
    ASSERT_NE(alone, nullptr);
    // With no entry to give up, the block belongs to this caller alone. Release frees it instead
    // of keeping it, so gLive falls back to the number of entries.
    EXPECT_FALSE(cache.IsCached(alone));
    EXPECT_EQ(gLive, static_cast<int>(Cache::kEntries) + 1);
    cache.Release(alone);
    EXPECT_EQ(gLive, static_cast<int>(Cache::kEntries));
    for (FakeBlock* b : held)
        cache.Release(b);
    EXPECT_EQ(cache.useCount(), 0u);
}

TEST_F(DescriptionCacheTest, FailedLoadIsNull) {
    // A failed load must not take up an entry or count as a use, so both counts stay zero after
    // the null answer.
    Cache failing{{[](const WCHAR*) -> FakeBlock* { return nullptr; }, Free, PathOf}};
    EXPECT_EQ(failing.Acquire(u"a.ppd", 1), nullptr);
    EXPECT_EQ(failing.useCount(), 0u);
    EXPECT_EQ(failing.cachedCount(), 0u);
}

}  // namespace
