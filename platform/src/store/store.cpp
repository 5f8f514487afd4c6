#include "internal/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

#include "internal/files.h"
#include "internal/root.h"
#include "platform/machine.h"
#include "store/change_counter.h"

namespace platform::store {
namespace {

constexpr int kSchemaVersion = 1;

struct Part {
    const char* area;
    const char* sql;
};

std::vector<Part>& Parts() {
    static std::vector<Part> parts;
    return parts;
}

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

// A prepared statement kept by its connection; busy while a Statement uses it.
// One that is busy when its connection goes is handed to that Statement to finalize.
struct CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    bool busy = false;
    bool orphan = false;
};

namespace {

struct ThreadConnection {
    // Declared before the connection: the commit hooks raise it until the end.
    ChangeCounter counter;
    std::unique_ptr<sqlite3, ConnectionCloser> db;
    std::unordered_map<std::string, std::unique_ptr<CachedStatement>, TextHash, std::equal_to<>>
        statements;
    unsigned generation = 0;

    ~ThreadConnection() { DropStatements(); }

    void DropStatements() {
        for (auto& [sql, entry] : statements) {
            if (entry->busy) {
                entry->orphan = true;
                (void)entry.release();
            } else {
                sqlite3_finalize(entry->stmt);
            }
        }
        statements.clear();
    }
};

thread_local ThreadConnection current;

// The first failure since the host last asked: the store reports, its callers print.
std::mutex failureMutex;
std::string failure;

void NoteFailure(std::string text) {
    std::lock_guard lock(failureMutex);
    if (failure.empty()) failure = std::move(text);
}

bool Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        NoteFailure(err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        return false;
    }
    return true;
}

// A fingerprint of the schema: every registered part's SQL (FNV-1a), kept in the meta
// table by the process that last brought the store up to it.
std::string SchemaFingerprint() {
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](std::string_view text) {
        for (unsigned char c : text) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
        hash ^= 0xFF;
        hash *= 1099511628211ull;
    };
    mix(std::to_string(kSchemaVersion));
    for (const Part& p : Parts())
        mix(p.sql);
    return std::to_string(hash);
}

// Whether the store already holds this schema: a read, so that a process that only
// reads writes nothing and works on a store it cannot write.
bool SchemaIsCurrent(sqlite3* db, const std::string& fingerprint) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM meta WHERE key='schema'", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    bool matches = false;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        matches = text && fingerprint == reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(stmt);
    return matches;
}

// Brings a fresh or older store up to the schema of every registered part.
bool EnsureSchema(sqlite3* db) {
    const std::string fingerprint = SchemaFingerprint();
    if (SchemaIsCurrent(db, fingerprint)) return true;
    for (int attempt = 0; attempt < 200; ++attempt) {
        int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_BUSY) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (rc != SQLITE_OK) return false;
        bool ok = Exec(db, "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT)");
        for (const Part& p : Parts())
            ok = ok && Exec(db, p.sql);
        if (ok) {
            std::string v = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
            ok = Exec(db, v.c_str());
        }
        if (ok) {
            std::string row =
                "INSERT OR REPLACE INTO meta(key, value) VALUES('schema','" + fingerprint + "')";
            ok = Exec(db, row.c_str());
        }
        if (!ok) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        return Exec(db, "COMMIT");
    }
    return false;
}

// Every commit raises the counter twice: before, so that a writer that dies midway
// still leaves caches stale, and after the rows are visible, so that a cache filled
// in between does not stay.
int BeforeCommit(void* counter) {
    static_cast<ChangeCounter*>(counter)->Raise();
    return 0;
}

int AfterCommit(void* counter, sqlite3* db, const char* name, int frames) {
    static_cast<ChangeCounter*>(counter)->Raise();
    // This hook takes the place of the automatic checkpoint; it does the same.
    constexpr int kCheckpointFrames = 1000;
    if (frames >= kCheckpointFrames)
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

// The store holds the printers' default settings records, and with them secrets
// such as a secure-print password: it is made readable by its owner only (the
// database's journal files take the database's mode). An existing store of this
// user is tightened. No descriptor of the database is opened and closed here: a
// close drops every lock this process holds on the file, those of the other
// threads' connections included, so a new store is made with O_EXCL (nobody has it
// open yet) and an existing one is changed by its path.
void KeepPrivate(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) ::close(fd);
    for (const char* part : {"", "-wal", "-shm"}) {
        std::filesystem::path each = file;
        each += part;
        KeepToOwner(each);
    }
}

// A path as the file name of a URI: every byte but the unreserved ones escaped.
std::string UriPath(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

sqlite3* Open(ChangeCounter& counter) {
    std::filesystem::path file = RootPath() / "machine.db";
    KeepPrivate(file);
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    std::string name = file.string();
    // A store this process cannot write whose log is fully written back (no shared
    // memory file beside it, and none can be made) is read as an unchanging file.
    if (::access(name.c_str(), F_OK) == 0 && ::access(name.c_str(), W_OK) != 0 &&
        ::access((name + "-shm").c_str(), F_OK) != 0) {
        name = "file:" + UriPath(name) + "?immutable=1";
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    }
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        NoteFailure("cannot open " + file.string());
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 60000);
    // Switching to WAL takes a lock of its own; retry while another process does it.
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK || (rc & 0xFF) == SQLITE_READONLY) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Exec(db, "PRAGMA synchronous=NORMAL");
    sqlite3_commit_hook(db, BeforeCommit, &counter);
    sqlite3_wal_hook(db, AfterCommit, &counter);
    if (!EnsureSchema(db)) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

thread_local int txDepth = 0;

// Borrows this connection's statement for `sql`, preparing it on first use, or for
// this use alone while another user holds it (`cached` is then null).
sqlite3_stmt* Borrow(sqlite3* db, std::string_view sql, CachedStatement*& cached) {
    cached = nullptr;
    auto found = current.statements.find(sql);
    if (found != current.statements.end() && !found->second->busy) {
        cached = found->second.get();
        cached->busy = true;
        return cached->stmt;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &stmt, nullptr) != SQLITE_OK) {
        NoteFailure(sqlite3_errmsg(db));
        return nullptr;
    }
    if (found == current.statements.end()) {
        auto entry = std::make_unique<CachedStatement>(CachedStatement{stmt, true, false});
        cached = entry.get();
        current.statements.emplace(std::string(sql), std::move(entry));
    }
    return stmt;
}

// Resets a borrowed statement for its next user, or finalizes one used only once.
void GiveBack(sqlite3_stmt* stmt, CachedStatement* cached) {
    if (!cached || cached->orphan) {
        sqlite3_finalize(stmt);
        delete cached;
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    cached->busy = false;
}

// Runs a statement without rows (BEGIN, COMMIT, ROLLBACK) through the statement
// cache; the result as sqlite3_exec gives it.
int ExecKept(sqlite3* db, const char* sql) {
    CachedStatement* cached = nullptr;
    sqlite3_stmt* stmt = Borrow(db, sql, cached);
    if (!stmt) return SQLITE_ERROR;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    GiveBack(stmt, cached);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool RunTransaction(const char* begin, bool writes, const std::function<bool()>& body) {
    sqlite3* db = Connection();
    if (!db) return false;
    if (txDepth > 0) {
        ++txDepth;
        bool ok = body();
        --txDepth;
        return ok;
    }
    for (int attempt = 0; attempt < 1000; ++attempt) {
        int rc = ExecKept(db, begin);
        if (rc == SQLITE_BUSY) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        if (rc != SQLITE_OK) return false;
        ++txDepth;
        bool ok = body();
        --txDepth;
        if (!ok) {
            ExecKept(db, "ROLLBACK");
            return false;
        }
        rc = ExecKept(db, "COMMIT");
        if (rc == SQLITE_OK) {
            // Also raised here for a store whose journal is not a write-ahead log,
            // where the hook after the commit is not called.
            if (writes) current.counter.Raise();
            return true;
        }
        ExecKept(db, "ROLLBACK");
        if (rc != SQLITE_BUSY) return false;
    }
    return false;
}

}  // namespace

SchemaPart::SchemaPart(const char* area, const char* sql) {
    Parts().push_back({area, sql});
}

sqlite3* Connection() {
    unsigned gen = RootGeneration();
    if (!current.db || current.generation != gen) {
        current.DropStatements();
        current.db.reset();
        current.counter.Map(RootPath() / "machine.changes");
        current.db.reset(Open(current.counter));
        current.generation = gen;
    }
    return current.db.get();
}

bool Write(const std::function<bool()>& body) {
    return RunTransaction("BEGIN IMMEDIATE", true, body);
}
bool Read(const std::function<bool()>& body) {
    return RunTransaction("BEGIN", false, body);
}

int Changes() {
    sqlite3* db = Connection();
    return db ? sqlite3_changes(db) : 0;
}

bool InTransaction() {
    return txDepth > 0;
}

ChangeStamp CurrentChangeStamp() {
    ChangeStamp stamp;
    if (!Connection() || !current.counter.mapped()) return stamp;
    stamp.root = current.generation;
    stamp.count = current.counter.Load();
    stamp.known = true;
    return stamp;
}

Statement::Statement(std::string_view sql) {
    sqlite3* db = Connection();
    if (db) stmt_ = Borrow(db, sql, cached_);
}

Statement::~Statement() {
    if (stmt_) GiveBack(stmt_, cached_);
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (stmt_ && sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) failed_ = true;
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    if (stmt_ && sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT) != SQLITE_OK)
        failed_ = true;
    return *this;
}

Statement& Statement::bindBlob(int index, std::span<const std::uint8_t> bytes) {
    static const std::uint8_t empty = 0;
    const void* data = bytes.empty() ? &empty : bytes.data();
    if (stmt_ && sqlite3_bind_blob(stmt_, index, data, static_cast<int>(bytes.size()),
                                   SQLITE_TRANSIENT) != SQLITE_OK)
        failed_ = true;
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (stmt_ && sqlite3_bind_null(stmt_, index) != SQLITE_OK) failed_ = true;
    return *this;
}

bool Statement::step() {
    if (!stmt_ || failed_) return false;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) failed_ = true;
    return false;
}

bool Statement::run() {
    if (!stmt_ || failed_) return false;
    int rc;
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) failed_ = true;
    return !failed_;
}

void Statement::reset() {
    if (stmt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    failed_ = false;
}

std::int64_t Statement::i64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string Statement::text(int column) const {
    const unsigned char* t = sqlite3_column_text(stmt_, column);
    int n = sqlite3_column_bytes(stmt_, column);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(n))
             : std::string();
}

std::vector<std::uint8_t> Statement::blob(int column) const {
    const void* b = sqlite3_column_blob(stmt_, column);
    int n = sqlite3_column_bytes(stmt_, column);
    if (!b || n <= 0) return {};
    auto p = static_cast<const std::uint8_t*>(b);
    return std::vector<std::uint8_t>(p, p + n);
}

}  // namespace platform::store

namespace ppdui {

std::string TakeMachineStoreError() {
    std::lock_guard lock(platform::store::failureMutex);
    return std::exchange(platform::store::failure, std::string());
}

}  // namespace ppdui
