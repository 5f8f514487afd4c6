// Finding top-level windows by class and title, in this process and in the other
// programs of the machine. Every top-level window of a class a program registered
// itself is announced in the machine store (class, title, process and the process's
// start time) while it exists; rows of processes that have ended are ignored and
// cleared when found.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include "internal/last_error.h"
#include "internal/store.h"
#include "platform/error.h"
#include "platform/text.h"
#include "window/window_state.h"

namespace platform::window {
namespace {

const store::SchemaPart kSchema{
    "windows",
    "CREATE TABLE IF NOT EXISTS top_windows(pid INTEGER NOT NULL, started INTEGER NOT NULL, "
    "hwnd INTEGER NOT NULL, class TEXT NOT NULL, title TEXT NOT NULL, "
    "PRIMARY KEY(pid, hwnd))"};

// The start time of a process (clock ticks after boot), 0 when it is not running;
// with the process number it names one process even when numbers are reused.
std::int64_t StartTime(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!in || !std::getline(in, stat)) return 0;
    // The second field (the program name in parentheses) may hold blanks.
    auto close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 3 && field == "Z") return 0;  // ended, not yet reaped
        if (i == 22) return std::stoll(field);
    }
    return 0;
}

std::int64_t OwnStartTime() {
    static const std::int64_t started = StartTime(static_cast<long>(getpid()));
    return started;
}

std::string Folded(std::u16string_view s) {
    std::u16string f;
    for (char16_t c : s)
        f.push_back(ppdui::FoldCase(c));
    return ppdui::ToUtf8(f);
}

bool Matches(std::u16string_view have, LPCWSTR want) {
    return !want || ppdui::EqualsNoCase(have, ppdui::WideView(want));
}

}  // namespace

void AnnounceWindow(HWND hwnd) {
    std::string cls, title;
    {
        std::lock_guard lock(Lock());
        Window* w = Find(hwnd);
        if (!w || w->parent || w->cls->system) return;
        w->announced = true;
        cls = ppdui::ToUtf8(w->cls->name);
        title = ppdui::ToUtf8(w->text);
    }
    store::Write([&] {
        store::Statement add(
            "INSERT OR REPLACE INTO top_windows(pid, started, hwnd, class, title) "
            "VALUES(?, ?, ?, ?, ?)");
        return add.bind(1, static_cast<std::int64_t>(getpid()))
            .bind(2, OwnStartTime())
            .bind(3, static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(hwnd)))
            .bind(4, cls)
            .bind(5, title)
            .run();
    });
}

void RetitleWindow(HWND hwnd) {
    std::string title;
    {
        std::lock_guard lock(Lock());
        Window* w = Find(hwnd);
        if (!w || !w->announced) return;
        title = ppdui::ToUtf8(w->text);
    }
    store::Write([&] {
        store::Statement set("UPDATE top_windows SET title=? WHERE pid=? AND hwnd=?");
        return set.bind(1, title)
            .bind(2, static_cast<std::int64_t>(getpid()))
            .bind(3, static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(hwnd)))
            .run();
    });
}

void WithdrawWindow(HWND hwnd) {
    store::Write([&] {
        store::Statement drop("DELETE FROM top_windows WHERE pid=? AND hwnd=?");
        return drop.bind(1, static_cast<std::int64_t>(getpid()))
            .bind(2, static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(hwnd)))
            .run();
    });
}

}  // namespace platform::window

using namespace platform::window;

extern "C" HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
    std::u16string wantedClass;
    if (className && IS_INTRESOURCE(className)) {
        auto cls = FindClassAtom(static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(className)));
        if (!cls) {
            return platform::FailWith(ERROR_CANNOT_FIND_WND_CLASS, nullptr);
        }
        wantedClass = cls->name;
    } else if (className) {
        wantedClass = ppdui::WideView(className);
    }
    LPCWSTR classFilter = className ? wantedClass.c_str() : nullptr;
    // This process's windows, the topmost first.
    {
        std::lock_guard lock(Lock());
        for (HWND h : TopLevel()) {
            Window* w = Find(h);
            if (w && Matches(w->cls->name, classFilter) && Matches(w->text, windowName)) return h;
        }
    }
    // Other programs' announced windows, the latest first.
    struct Row {
        std::int64_t pid, started, hwnd;
        std::string title;
    };
    std::vector<Row> rows;
    platform::store::Read([&] {
        platform::store::Statement find(
            "SELECT pid, started, hwnd, class, title FROM top_windows WHERE pid<>? "
            "ORDER BY rowid DESC");
        find.bind(1, static_cast<std::int64_t>(getpid()));
        while (find.step()) {
            if (classFilter &&
                Folded(ppdui::ToUtf16(find.text(3))) != Folded(ppdui::WideView(classFilter)))
                continue;
            rows.push_back(Row{find.i64(0), find.i64(1), find.i64(2), find.text(4)});
        }
        return true;
    });
    for (const Row& r : rows) {
        if (StartTime(static_cast<long>(r.pid)) != r.started) {
            // The program has ended: its rows no longer count.
            platform::store::Write([&] {
                platform::store::Statement drop(
                    "DELETE FROM top_windows WHERE pid=? AND started=?");
                return drop.bind(1, r.pid).bind(2, r.started).run();
            });
            continue;
        }
        if (Matches(ppdui::ToUtf16(r.title), windowName))
            return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(r.hwnd));
    }
    return platform::FailWith(ERROR_SUCCESS, nullptr);
}
