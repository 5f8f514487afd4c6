// Forms: the machine's built-in forms (present from the start, never deleted),
// user forms and printer forms, at level 1.
#include <cstring>

#include "internal/last_error.h"
#include "internal/root.h"
#include "internal/store.h"
#include "platform/text.h"
#include "spooler/builtin_forms.h"
#include "spooler/handles.h"
#include "spooler/pack.h"
#include "spooler/row_cache.h"
#include "spooler/spooler_internal.h"

namespace platform::spooler {
namespace {

constexpr std::size_t kMaxFormName = 255;

const store::SchemaPart kSchema{
    "forms",
    "CREATE TABLE IF NOT EXISTS forms("
    "  key TEXT PRIMARY KEY, name TEXT NOT NULL, flags INTEGER NOT NULL, seq INTEGER NOT NULL,"
    "  width INTEGER, height INTEGER, left INTEGER, top INTEGER, right INTEGER, bottom INTEGER)"};

struct FormRow {
    DWORD flags = 0;
    std::u16string name;
    SIZEL size{};
    RECTL area{};
};

// The built-in forms are added to every store on first use.
// Whether the store has its built-in forms, by a read: a process that finds them
// there takes no write lock.
bool HasBuiltins() {
    store::Statement any("SELECT 1 FROM forms WHERE flags=? LIMIT 1");
    any.bind(1, static_cast<std::int64_t>(FORM_BUILTIN));
    return any.step();
}

bool EnsureBuiltins() {
    static thread_local unsigned seen = 0;
    unsigned generation = RootGeneration();
    if (seen == generation) return true;
    if (HasBuiltins()) {
        seen = generation;
        return true;
    }
    bool ok = store::Write([] {
        store::Statement count("SELECT count(*) FROM forms WHERE flags=?");
        count.bind(1, static_cast<std::int64_t>(FORM_BUILTIN));
        if (count.step() && count.i64(0) > 0) return true;
        for (const BuiltinForm& f : BuiltinForms()) {
            store::Statement st("INSERT OR IGNORE INTO forms VALUES(?,?,?,?,?,?,0,0,?,?)");
            std::u16string name(f.name);
            st.bind(1, Key(name))
                .bind(2, ppdui::ToUtf8(name))
                .bind(3, static_cast<std::int64_t>(FORM_BUILTIN))
                .bind(4, f.paper)
                .bind(5, f.width)
                .bind(6, f.height)
                .bind(7, f.width)
                .bind(8, f.height);
            if (!st.run()) return false;
        }
        return true;
    });
    if (ok) seen = generation;
    return ok;
}

using FormRows = std::vector<FormRow>;

std::optional<std::shared_ptr<const FormRows>> ReadForms() {
    auto rows = std::make_shared<FormRows>();
    FormRows& forms = *rows;
    store::Statement st(
        "SELECT flags, name, width, height, left, top, right, bottom FROM forms ORDER BY seq");
    while (st.step()) {
        FormRow f;
        f.flags = static_cast<DWORD>(st.i64(0));
        f.name = Wide(st.text(1));
        f.size = {static_cast<LONG>(st.i64(2)), static_cast<LONG>(st.i64(3))};
        f.area = {static_cast<LONG>(st.i64(4)), static_cast<LONG>(st.i64(5)),
                  static_cast<LONG>(st.i64(6)), static_cast<LONG>(st.i64(7))};
        forms.push_back(std::move(f));
    }
    if (st.failed()) return std::nullopt;
    return rows;
}

// Every form of the machine, in their order, one consistent read.
std::shared_ptr<const FormRows> LoadForms() {
    static RowCache<FormRows> cache;
    auto rows = cache.Get("", [] {
        std::optional<std::shared_ptr<const FormRows>> read;
        store::Read([&] {
            read = ReadForms();
            return true;
        });
        return read;
    });
    return rows ? rows : std::make_shared<const FormRows>();
}

// The names of every form, in no order: all that the size of the level-1 records
// depends on, read without the rest of the rows (a caller that asks only whether
// there are forms, and how many bytes they take, is answered from these).
using FormNames = std::vector<std::u16string>;

std::shared_ptr<const FormNames> LoadFormNames() {
    static RowCache<FormNames> cache;
    auto names = cache.Get("", [] {
        std::optional<std::shared_ptr<const FormNames>> read;
        store::Read([&] {
            auto list = std::make_shared<FormNames>();
            store::Statement st("SELECT name FROM forms");
            while (st.step())
                list->push_back(Wide(st.text(0)));
            if (st.failed()) return false;
            read = std::move(list);
            return true;
        });
        return read;
    });
    return names ? names : std::make_shared<const FormNames>();
}

// Packs the level-1 record of each form; `names` alone measures them.
void PackForms(Packer& p, const FormRows* forms, const FormNames* names) {
    if (!forms) {
        for (const std::u16string& name : *names)
            p.String(name);
        return;
    }
    for (std::size_t i = 0; i < forms->size(); ++i) {
        const FormRow& f = (*forms)[i];
        FORM_INFO_1W info{f.flags, p.String(f.name), f.size, f.area};
        p.Put(i * sizeof(FORM_INFO_1W), info);
    }
}

}  // namespace
}  // namespace platform::spooler

using namespace platform::spooler;
namespace store = platform::store;

extern "C" BOOL EnumFormsW(HANDLE hPrinter, DWORD Level, LPBYTE pForm, DWORD cbBuf,
                           LPDWORD pcbNeeded, LPDWORD pcReturned) {
    if (!FindHandle(hPrinter)) return FALSE;
    if (!pcbNeeded || !pcReturned) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    *pcReturned = 0;
    if (Level != 1) {
        return platform::FailWith(ERROR_INVALID_LEVEL);
    }
    if (!EnsureBuiltins()) {
        return platform::FailWith(ERROR_WRITE_FAULT);
    }
    // A call with no room for records can only learn the size (or that there are no
    // forms): the names give it.
    if (!pForm || cbBuf == 0) {
        const std::shared_ptr<const FormNames> names = LoadFormNames();
        const bool ok = PackInto(pForm, cbBuf, pcbNeeded, names->size() * sizeof(FORM_INFO_1W),
                                 [&](Packer& p) { PackForms(p, nullptr, names.get()); });
        if (ok) *pcReturned = static_cast<DWORD>(names->size());
        return ok ? TRUE : FALSE;
    }
    const std::shared_ptr<const FormRows> kept = LoadForms();
    const bool ok = PackInto(pForm, cbBuf, pcbNeeded, kept->size() * sizeof(FORM_INFO_1W),
                             [&](Packer& p) { PackForms(p, kept.get(), nullptr); });
    if (ok) *pcReturned = static_cast<DWORD>(kept->size());
    return ok ? TRUE : FALSE;
}

extern "C" BOOL AddFormW(HANDLE hPrinter, DWORD Level, LPBYTE pForm) {
    if (!FindHandle(hPrinter)) return FALSE;
    if (Level != 1) {
        return platform::FailWith(ERROR_INVALID_LEVEL);
    }
    if (!pForm) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    FORM_INFO_1W in;
    std::memcpy(&in, pForm, sizeof in);
    auto name = ppdui::WideView(in.pName);
    if (name.empty() || name.size() > kMaxFormName || HasForbiddenNameChar(name, u"")) {
        return platform::FailWith(ERROR_INVALID_FORM_NAME);
    }
    if (in.Flags != FORM_USER && in.Flags != FORM_PRINTER) {
        return platform::FailWith(ERROR_INVALID_PARAMETER);
    }
    const RECTL& a = in.ImageableArea;
    if (in.Size.cx <= 0 || in.Size.cy <= 0 || a.left < 0 || a.top < 0 || a.left > a.right ||
        a.top > a.bottom || a.right > in.Size.cx || a.bottom > in.Size.cy) {
        return platform::FailWith(ERROR_INVALID_FORM_SIZE);
    }
    if (!EnsureBuiltins()) {
        return platform::FailWith(ERROR_WRITE_FAULT);
    }
    DWORD error = ERROR_SUCCESS;
    bool ok = store::Write([&] {
        store::Statement exists("SELECT 1 FROM forms WHERE key=?");
        if (exists.bind(1, Key(name)).step()) {
            error = ERROR_FILE_EXISTS;
            return false;
        }
        store::Statement st(
            "INSERT INTO forms SELECT ?,?,?,max(1000, coalesce(max(seq),0)+1),?,?,?,?,?,?"
            " FROM forms");
        st.bind(1, Key(name))
            .bind(2, ppdui::ToUtf8(name))
            .bind(3, static_cast<std::int64_t>(in.Flags))
            .bind(4, in.Size.cx)
            .bind(5, in.Size.cy)
            .bind(6, a.left)
            .bind(7, a.top)
            .bind(8, a.right)
            .bind(9, a.bottom);
        return st.run();
    });
    if (!ok) {
        return platform::FailWith(error ? error : ERROR_WRITE_FAULT);
    }
    return TRUE;
}

extern "C" BOOL DeleteFormW(HANDLE hPrinter, LPCWSTR pFormName) {
    if (!FindHandle(hPrinter)) return FALSE;
    auto name = ppdui::WideView(pFormName);
    if (name.empty()) {
        return platform::FailWith(ERROR_INVALID_FORM_NAME);
    }
    if (!EnsureBuiltins()) {
        return platform::FailWith(ERROR_WRITE_FAULT);
    }
    DWORD error = ERROR_SUCCESS;
    bool ok = store::Write([&] {
        store::Statement find("SELECT flags FROM forms WHERE key=?");
        if (!find.bind(1, Key(name)).step()) {
            error = ERROR_INVALID_FORM_NAME;
            return false;
        }
        if (find.i64(0) == FORM_BUILTIN) {
            error = ERROR_INVALID_PARAMETER;
            return false;
        }
        store::Statement del("DELETE FROM forms WHERE key=?");
        return del.bind(1, Key(name)).run();
    });
    if (!ok) {
        return platform::FailWith(error ? error : ERROR_WRITE_FAULT);
    }
    return TRUE;
}
