// The machine's log: what programs asked of the help engine and the shell, one row
// each in the machine store, for the host and tests to read back.
#include <cstdio>

#include "internal/store.h"
#include "platform/machine.h"
#include "platform/time.h"

extern "C" DWORD GetCurrentProcessId();

namespace {

const platform::store::SchemaPart kSchema{
    "machine_log",
    "CREATE TABLE IF NOT EXISTS machine_log(id INTEGER PRIMARY KEY, time TEXT NOT NULL, "
    "pid INTEGER NOT NULL, kind TEXT NOT NULL, text TEXT NOT NULL)"};

std::string LocalTimeText() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02uT%02u:%02u:%02u", t.wYear, t.wMonth, t.wDay,
                  t.wHour, t.wMinute, t.wSecond);
    return buf;
}

}  // namespace

namespace ppdui {

bool AppendMachineLog(const std::string& kind, const std::string& text) {
    std::string time = LocalTimeText();
    return platform::store::Write([&] {
        platform::store::Statement add(
            "INSERT INTO machine_log(time, pid, kind, text) VALUES(?, ?, ?, ?)");
        return add.bind(1, time)
            .bind(2, static_cast<std::int64_t>(GetCurrentProcessId()))
            .bind(3, kind)
            .bind(4, text)
            .run();
    });
}

std::vector<MachineLogEntry> MachineLog() {
    std::vector<MachineLogEntry> entries;
    platform::store::Read([&] {
        platform::store::Statement all(
            "SELECT id, time, pid, kind, text FROM machine_log ORDER BY id");
        while (all.step())
            entries.push_back(
                MachineLogEntry{all.i64(0), all.text(1), all.i64(2), all.text(3), all.text(4)});
        return true;
    });
    return entries;
}

}  // namespace ppdui
