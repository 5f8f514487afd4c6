// Rows of the machine store kept in the process: each value is read from the store
// once and kept until the store's change stamp moves (a commit by any process), so
// that a warm call answers without touching the store. Safe to use from any thread.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "internal/store.h"

namespace platform::spooler {

template <typename Row>
class RowCache {
  public:
    using Value = std::shared_ptr<const Row>;

    // The row of `key`: kept, or from `load`, which gives a Value (null for no row)
    // or nothing when the store could not be read (nothing is kept then, and the
    // result is null). Inside a transaction the store is read directly, since that
    // thread's view may differ from what is committed.
    template <typename Load>
    Value Get(const std::string& key, Load load) {
        if (store::InTransaction()) return load().value_or(nullptr);
        const store::ChangeStamp stamp = store::CurrentChangeStamp();
        {
            std::lock_guard lock(mutex_);
            if (!(stamp_ == stamp)) {
                rows_.clear();
                stamp_ = stamp;
            } else if (auto found = rows_.find(key); found != rows_.end()) {
                return found->second;
            }
        }
        // Read outside the lock and kept under the stamp taken before the read: any
        // commit since then moves the stamp, and the next call reads again.
        std::optional<Value> value = load();
        if (!value) return nullptr;
        std::lock_guard lock(mutex_);
        if (stamp_ == stamp) rows_.emplace(key, *value);
        return *value;
    }

  private:
    std::mutex mutex_;
    store::ChangeStamp stamp_;
    std::unordered_map<std::string, Value> rows_;
};

}  // namespace platform::spooler
