// The cache of the last printer descriptions, shared by every caller in the process
// under one lock: a few entries, one per PPD file, each with the use count of its
// holders, so that callers asking about different printers at the same time each
// find their own. A block handed out is given back with Release; a cached block
// stays cached (also at use count 0) until a load needs its entry while nobody holds
// it: its own PPD file loaded anew, or another file when every entry is taken (the
// one used longest ago goes). A block loaded while its entry is held, or while every
// entry is held, goes to its caller alone and is freed at its release.
#pragma once

#include <array>
#include <cstdint>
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
        // The path is folded before the lock is taken, so that the lock is held only
        // for plain comparisons.
        const std::u16string folded = Folded(ppdPath);
        std::lock_guard<std::mutex> hold(lock_);
        Entry* same = Find(folded);
        if (reuse == 1 && same) {
            ++same->useCount;
            same->lastUse = ++clock_;
            return same->block;
        }
        Block* block = ops_.load(ppdPath);
        if (!block) {
            return nullptr;
        }
        Entry* slot = same ? (same->useCount == 0 ? same : nullptr) : FreeOrOldestUnused();
        if (slot) {
            if (slot->block) {
                ops_.free(slot->block);
            }
            slot->block = block;
            slot->folded = Folded(ops_.ppdPath(block));
            slot->useCount = 1;
            slot->lastUse = ++clock_;
        }
        return block;
    }

    void Release(Block* block) {
        if (!block) {
            return;
        }
        std::lock_guard<std::mutex> hold(lock_);
        for (Entry& e : entries_) {
            if (e.block == block) {
                if (e.useCount > 0) {
                    --e.useCount;
                }
                return;
            }
        }
        ops_.free(block);
    }

    // Process detach: drops the cached blocks whatever their counts.
    void Clear() {
        std::lock_guard<std::mutex> hold(lock_);
        for (Entry& e : entries_) {
            if (e.block) {
                ops_.free(e.block);
            }
            e = Entry{};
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
        return e ? e->useCount : 0;
    }
    // The holders of all cached blocks, and how many blocks are cached.
    unsigned useCount() {
        std::lock_guard<std::mutex> hold(lock_);
        unsigned n = 0;
        for (const Entry& e : entries_) {
            n += e.useCount;
        }
        return n;
    }
    unsigned cachedCount() {
        std::lock_guard<std::mutex> hold(lock_);
        unsigned n = 0;
        for (const Entry& e : entries_) {
            n += e.block ? 1 : 0;
        }
        return n;
    }

  private:
    struct Entry {
        Block* block = nullptr;
        std::u16string folded;  // the block's PPD path without case
        WORD useCount = 0;
        std::uint64_t lastUse = 0;
    };

    static std::u16string Folded(const WCHAR* path) {
        std::u16string folded(ppdui::WideView(path));
        for (char16_t& c : folded) {
            c = ppdui::FoldCase(c);
        }
        return folded;
    }
    Entry* Find(const std::u16string& folded) {
        for (Entry& e : entries_) {
            if (e.block && e.folded == folded) {
                return &e;
            }
        }
        return nullptr;
    }
    const Entry* EntryOf(const Block* block) const {
        for (const Entry& e : entries_) {
            if (e.block == block) {
                return &e;
            }
        }
        return nullptr;
    }
    // An empty entry, else the unheld one used longest ago; null when all are held.
    Entry* FreeOrOldestUnused() {
        Entry* oldest = nullptr;
        for (Entry& e : entries_) {
            if (!e.block) {
                return &e;
            }
            if (e.useCount == 0 && (!oldest || e.lastUse < oldest->lastUse)) {
                oldest = &e;
            }
        }
        return oldest;
    }

    Ops ops_;
    std::mutex lock_;
    std::array<Entry, kEntries> entries_{};
    std::uint64_t clock_ = 0;
};

}  // namespace core
