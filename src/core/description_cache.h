// The cache of the last printer descriptions, shared by every caller in the process:
// a few entries, one per PPD file, each with the use count of its holders, so that
// callers asking about different printers at the same time each find their own. A
// block handed out is given back with Release; a cached block stays cached (also at
// use count 0) until a load needs its entry while nobody holds it: its own PPD file
// loaded anew, or another file when every entry is taken (the one used longest ago
// goes). A block loaded while its entry is held, or while every entry is held, goes
// to its caller alone and is freed at its release.
//
// The lock serializes every load, every change of which block an entry holds, and
// the driver upgrade. A caller that finds its file cached takes the entry by raising
// its use count (an atomic count of its own, on a cache line of its own) without the
// lock, so threads asking about different printers never wait for each other; an
// entry is given a new block only while its count is 0, marked taken (-1) meanwhile.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "platform/text.h"
#include "platform/types.h"

namespace core {

template <typename Block>
class BasicDescriptionCache {
  public:
    struct Ops {
        Block* (*load)(const WCHAR* ppdPath);  // reads or maps the description
        void (*free)(Block* block);
        const WCHAR* (*ppdPath)(const Block* block);
    };
    static constexpr std::size_t kEntries = 8;

    explicit BasicDescriptionCache(Ops ops) : ops_(ops) {}
    BasicDescriptionCache(const BasicDescriptionCache&) = delete;
    BasicDescriptionCache& operator=(const BasicDescriptionCache&) = delete;

    // The description of the PPD file; reuse 0 always loads anew (the files as they
    // are on disk now). Null when it cannot be loaded.
    Block* Acquire(const WCHAR* ppdPath, int reuse) {
        const std::u16string folded = Folded(ppdPath);
        const std::size_t hash = std::hash<std::u16string>{}(folded);
        if (reuse == 1) {
            if (Block* held = Hold(folded, hash)) {
                return held;
            }
        }
        std::lock_guard<std::mutex> hold(lock_);
        if (reuse == 1) {  // cached by another caller meanwhile
            if (Block* held = Hold(folded, hash)) {
                return held;
            }
        }
        Block* block = ops_.load(ppdPath);
        if (!block) {
            return nullptr;
        }
        Entry* same = nullptr;
        for (Entry& e : entries_) {
            if (e.block.load(std::memory_order_relaxed) && e.folded == folded) {
                same = &e;
            }
        }
        Entry* slot = same ? (Take(*same) ? same : nullptr) : TakeFreeOrOldestUnused();
        if (slot) {
            if (Block* old = slot->block.load(std::memory_order_relaxed)) {
                ops_.free(old);
            }
            slot->folded = Folded(ops_.ppdPath(block));
            slot->hash.store(std::hash<std::u16string>{}(slot->folded), std::memory_order_relaxed);
            slot->block.store(block, std::memory_order_relaxed);
            slot->lastUse.store(Now(), std::memory_order_relaxed);
            slot->useCount.store(1, std::memory_order_release);  // the caller holds it
        }
        return block;
    }

    void Release(Block* block) {
        if (!block) {
            return;
        }
        for (Entry& e : entries_) {
            // A holder's entry keeps its block until the holder gives it back, so only
            // the entry of this block can hold its address.
            if (e.block.load(std::memory_order_relaxed) == block) {
                e.useCount.fetch_sub(1, std::memory_order_acq_rel);
                return;
            }
        }
        ops_.free(block);  // never cached: its caller's alone
    }

    // Process detach: drops the cached blocks whatever their counts.
    void Clear() {
        std::lock_guard<std::mutex> hold(lock_);
        for (Entry& e : entries_) {
            if (Block* b = e.block.load(std::memory_order_relaxed)) {
                ops_.free(b);
            }
            e.block.store(nullptr, std::memory_order_relaxed);
            e.folded.clear();
            e.hash.store(0, std::memory_order_relaxed);
            e.useCount.store(0, std::memory_order_release);
        }
    }

    // The lock, for the driver upgrade that works under it.
    std::mutex& lock() { return lock_; }

    // Inspection for tests and diagnostics: whether the block is cached, and the use
    // count of a cached block (0 for one that is not).
    bool IsCached(const Block* block) {
        std::lock_guard<std::mutex> hold(lock_);
        return block && EntryOf(block) != nullptr;
    }
    WORD useCount(const Block* block) {
        std::lock_guard<std::mutex> hold(lock_);
        const Entry* e = block ? EntryOf(block) : nullptr;
        return e ? static_cast<WORD>(e->useCount.load()) : 0;
    }
    // The holders of all cached blocks, and how many blocks are cached.
    unsigned useCount() {
        std::lock_guard<std::mutex> hold(lock_);
        unsigned n = 0;
        for (const Entry& e : entries_) {
            n += static_cast<unsigned>(e.useCount.load());
        }
        return n;
    }
    unsigned cachedCount() {
        std::lock_guard<std::mutex> hold(lock_);
        unsigned n = 0;
        for (const Entry& e : entries_) {
            n += e.block.load() ? 1 : 0;
        }
        return n;
    }

  private:
    static constexpr int kTaken = -1;  // the entry is being given a new block

    // The count and the time of the last use change with every call on the entry's
    // printer: they have a cache line of their own, apart from what every caller reads
    // while looking for its entry.
    struct alignas(64) Entry {
        std::atomic<int> useCount{0};
        std::atomic<std::int64_t> lastUse{0};
        alignas(64) std::atomic<Block*> block{nullptr};
        std::atomic<std::size_t> hash{0};  // of `folded`
        std::u16string folded;  // the block's PPD path without case; changed only while taken
    };

    static std::u16string Folded(const WCHAR* path) {
        std::u16string folded(ppdui::WideView(path));
        for (char16_t& c : folded) {
            c = ppdui::FoldCase(c);
        }
        return folded;
    }
    static std::int64_t Now() {
        return std::chrono::steady_clock::now().time_since_epoch().count();
    }

    // The cached block of the file with its use count raised, or null. An entry is
    // held before its path is compared, so that it cannot change meanwhile.
    Block* Hold(const std::u16string& folded, std::size_t hash) {
        for (Entry& e : entries_) {
            if (e.hash.load(std::memory_order_relaxed) != hash) {
                continue;
            }
            int count = e.useCount.load(std::memory_order_relaxed);
            do {
                if (count < 0) {
                    break;
                }
            } while (!e.useCount.compare_exchange_weak(count, count + 1, std::memory_order_acquire,
                                                       std::memory_order_relaxed));
            if (count < 0) {
                continue;
            }
            Block* block = e.block.load(std::memory_order_relaxed);
            if (block && e.folded == folded) {
                e.lastUse.store(Now(), std::memory_order_relaxed);
                return block;
            }
            e.useCount.fetch_sub(1, std::memory_order_release);
        }
        return nullptr;
    }
    // Marks an unheld entry taken; false when somebody holds it.
    static bool Take(Entry& e) {
        int unheld = 0;
        return e.useCount.compare_exchange_strong(unheld, kTaken, std::memory_order_acquire);
    }
    const Entry* EntryOf(const Block* block) const {
        for (const Entry& e : entries_) {
            if (e.block.load() == block) {
                return &e;
            }
        }
        return nullptr;
    }
    // An empty entry, else the unheld one used longest ago, taken; null when all are
    // held.
    Entry* TakeFreeOrOldestUnused() {
        for (Entry& e : entries_) {
            if (!e.block.load(std::memory_order_relaxed) && Take(e)) {
                return &e;
            }
        }
        for (;;) {
            Entry* oldest = nullptr;
            for (Entry& e : entries_) {
                if (e.useCount.load(std::memory_order_relaxed) == 0 &&
                    (!oldest || e.lastUse.load(std::memory_order_relaxed) <
                                    oldest->lastUse.load(std::memory_order_relaxed))) {
                    oldest = &e;
                }
            }
            if (!oldest) {
                return nullptr;
            }
            if (Take(*oldest)) {
                return oldest;
            }
        }
    }

    Ops ops_;
    std::mutex lock_;
    std::array<Entry, kEntries> entries_{};
};

}  // namespace core
