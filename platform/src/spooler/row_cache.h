// Rows of the machine store kept in the process: each value is read from the store
// once and kept until the store's change stamp moves (a commit by any process), so
// that a warm call answers without touching the store. Each thread keeps its own
// rows, so threads asking at the same time neither wait for each other nor share
// the reference counts of their rows. Safe to use from any thread.
#pragma once

#include <memory>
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
        Kept& kept = ThisThread();
        if (!(kept.stamp == stamp)) {
            kept.rows.clear();
            kept.stamp = stamp;
        } else if (auto found = kept.rows.find(key); found != kept.rows.end()) {
            return found->second;
        }
        // Kept under the stamp taken before the read: any commit since then moves
        // the stamp, and the next call reads again.
        std::optional<Value> value = load();
        if (!value) return nullptr;
        kept.rows.emplace(key, *value);
        return *value;
    }

  private:
    struct Kept {
        store::ChangeStamp stamp;
        std::unordered_map<std::string, Value> rows;
    };
    Kept& ThisThread() {
        thread_local std::unordered_map<const RowCache*, Kept> kept;
        return kept[this];
    }
};

}  // namespace platform::spooler
