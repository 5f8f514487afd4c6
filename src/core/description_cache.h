// The one-entry cache of the last printer description, shared by every caller in
// the process under one lock. A block handed out is given back with Release; the
// cached block stays cached (also at use count 0) until a load happens while
// nobody holds it.
#pragma once

#include <mutex>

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

    explicit BasicDescriptionCache(Ops ops) : ops_(ops) {}
    BasicDescriptionCache(const BasicDescriptionCache&) = delete;
    BasicDescriptionCache& operator=(const BasicDescriptionCache&) = delete;

    // The description of the PPD file; reuse 0 always loads anew (the files as they
    // are on disk now). Null when it cannot be loaded.
    Block* Acquire(const WCHAR* ppdPath, int reuse) {
        std::lock_guard<std::mutex> hold(lock_);
        if (reuse == 1 && cached_ &&
            ppdui::EqualsNoCase(ppdui::WideView(ops_.ppdPath(cached_)), ppdui::WideView(ppdPath))) {
            ++useCount_;
            return cached_;
        }
        Block* block = ops_.load(ppdPath);
        if (block && useCount_ == 0) {
            if (cached_) {
                ops_.free(cached_);
            }
            cached_ = block;
            useCount_ = 1;
        }
        return block;
    }

    void Release(Block* block) {
        if (!block) {
            return;
        }
        std::lock_guard<std::mutex> hold(lock_);
        if (block == cached_) {
            if (useCount_ > 0) {
                --useCount_;
            }
            return;
        }
        ops_.free(block);
    }

    // Process detach: drops the cached block whatever its count.
    void Clear() {
        std::lock_guard<std::mutex> hold(lock_);
        useCount_ = 0;
        if (cached_) {
            ops_.free(cached_);
            cached_ = nullptr;
        }
    }

    // The lock, for the driver upgrade that works under it.
    std::mutex& lock() { return lock_; }

    // Inspection for tests and diagnostics.
    WORD useCount() {
        std::lock_guard<std::mutex> hold(lock_);
        return useCount_;
    }
    Block* cached() {
        std::lock_guard<std::mutex> hold(lock_);
        return cached_;
    }

  private:
    Ops ops_;
    std::mutex lock_;
    Block* cached_ = nullptr;
    WORD useCount_ = 0;
};

}  // namespace core
