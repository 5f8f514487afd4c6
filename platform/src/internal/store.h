// The machine store: one SQLite database under the machine root that holds what
// the platform keeps machine-wide. Every write is one transaction; several
// processes may use the store at once (WAL, a busy timeout, immediate writes).
// Each thread's connection keeps the statements it has prepared, and every commit
// raises a change counter that all processes of the store see.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::store {

// A part of the schema, registered by the area that owns its tables. Each
// statement uses CREATE ... IF NOT EXISTS so that parts can be applied to any
// existing store.
struct SchemaPart {
    SchemaPart(const char* area, const char* sql);
};

struct CachedStatement;

// A statement on this thread's connection, prepared once per connection and reset
// for the next user when this one goes.
class Statement {
  public:
    explicit Statement(std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    // Whether preparing, binding or stepping failed (no row is then not an answer).
    bool failed() const { return !stmt_ || failed_; }
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view text);
    Statement& bindBlob(int index, std::span<const std::uint8_t> bytes);
    Statement& bindNull(int index);
    // Steps once: true while a row is available.
    bool step();
    // Runs to completion; false on any error.
    bool run();
    void reset();

    std::int64_t i64(int column) const;
    std::string text(int column) const;
    std::vector<std::uint8_t> blob(int column) const;

  private:
    sqlite3_stmt* stmt_ = nullptr;
    CachedStatement* cached_ = nullptr;  // null: prepared for this use only
    bool failed_ = false;
};

// This thread's connection to the store of the current machine root, opened and
// brought up to the schema on first use.
sqlite3* Connection();

// Runs `body` inside one immediate transaction, committing when it returns true
// and rolling back otherwise. Waits for other writers; returns false when the
// transaction could not be completed.
bool Write(const std::function<bool()>& body);

// Runs `body` inside one read transaction so that it sees one consistent state.
bool Read(const std::function<bool()>& body);

// Number of rows the last statement of this thread's connection changed.
int Changes();

// Whether this thread is inside Write or Read: what it reads may differ from what
// has been committed.
bool InTransaction();

// What a cache of store rows is checked against: the machine root and the count of
// commits to its store by any process. A stamp taken when the counter cannot be
// read equals no other, so such a cache always reads afresh.
struct ChangeStamp {
    unsigned root = 0;
    std::uint64_t count = 0;
    bool known = false;
    bool operator==(const ChangeStamp& o) const {
        return known && o.known && root == o.root && count == o.count;
    }
};
ChangeStamp CurrentChangeStamp();

}  // namespace platform::store
