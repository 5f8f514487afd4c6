// Many threads acquiring and releasing the descriptions of three printers through
// the shared cache: no races (run under ThreadSanitizer), every block freed once,
// and the counts back where nobody holds anything.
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
    std::atomic<int> readers{0};
};

std::atomic<int> gLive{0};

FakeBlock* Load(const WCHAR* path) {
    ++gLive;
    auto* b = new FakeBlock;
    b->path = path;
    return b;
}
void Free(FakeBlock* b) {
    EXPECT_EQ(b->readers.load(), 0);  // never freed while somebody reads it
    --gLive;
    delete b;
}
const WCHAR* PathOf(const FakeBlock* b) {
    return b->path.c_str();
}

TEST(DescriptionCacheThreads, EightThreadsThreePrinters) {
    BasicDescriptionCache<FakeBlock> cache{{Load, Free, PathOf}};
    const char16_t* paths[] = {u"C:\\d\\one.ppd", u"C:\\d\\two.ppd", u"C:\\d\\three.ppd"};
    constexpr int kThreads = 8;
    constexpr int kRounds = 100000;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                const char16_t* path = paths[(i + t) % 3];
                FakeBlock* b = cache.Acquire(path, (i % 17 == 0) ? 0 : 1);
                if (!b) {
                    ++failures;
                    continue;
                }
                ++b->readers;
                if (b->path != path) {
                    ++failures;
                }
                --b->readers;
                cache.Release(b);
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(cache.useCount(), 0u);
    // Each printer keeps its own entry.
    EXPECT_EQ(cache.cachedCount(), 3u);
    EXPECT_EQ(gLive, 3);
    cache.Clear();
    EXPECT_EQ(gLive, 0);
}

}  // namespace
