// Global atoms in the machine store. String atoms are numbered from 0xC000 and
// counted: each add of a name counts once more, each delete once less, and the
// atom goes away at zero. "#123" and MAKEINTATOM(123) are integer atoms, never stored.
#include <string>

#include "internal/last_error.h"
#include "internal/store.h"
#include "platform/atoms.h"
#include "platform/error.h"
#include "platform/text.h"

namespace {

const platform::store::SchemaPart kSchema{
    "atoms",
    "CREATE TABLE IF NOT EXISTS atoms(atom INTEGER PRIMARY KEY, folded TEXT NOT NULL UNIQUE, "
    "name TEXT NOT NULL, refs INTEGER NOT NULL)"};

constexpr std::size_t kMaxName = 255;

// What a name given to the atom calls means.
struct AtomName {
    bool integer = false;
    ATOM value = 0;
    std::u16string name;
};

bool ParseName(LPCWSTR s, AtomName* out) {
    if (IS_INTRESOURCE(s)) {
        out->integer = true;
        out->value = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(s));
        return out->value != 0 && out->value < MAXINTATOM;
    }
    std::u16string_view v = ppdui::WideView(s);
    if (v.empty() || v.size() > kMaxName) return false;
    if (v[0] == u'#' && v.size() > 1) {
        unsigned n = 0;
        bool digits = true;
        for (char16_t c : v.substr(1)) {
            if (c < u'0' || c > u'9' || n > 0xFFFF) {
                digits = false;
                break;
            }
            n = n * 10 + (c - u'0');
        }
        if (digits) {
            out->integer = true;
            out->value = static_cast<ATOM>(n);
            return n != 0 && n < MAXINTATOM;
        }
    }
    out->name = std::u16string(v);
    return true;
}

std::string Folded(const std::u16string& s) {
    std::u16string f;
    for (char16_t c : s)
        f.push_back(ppdui::FoldCase(c));
    return ppdui::ToUtf8(f);
}

}  // namespace

extern "C" ATOM GlobalAddAtomW(LPCWSTR lpString) {
    AtomName n;
    if (!ParseName(lpString, &n)) {
        return platform::FailWith<ATOM>(ERROR_INVALID_PARAMETER, 0);
    }
    if (n.integer) return n.value;
    ATOM atom = 0;
    bool ok = platform::store::Write([&] {
        platform::store::Statement find("SELECT atom FROM atoms WHERE folded=?");
        find.bind(1, Folded(n.name));
        if (find.step()) {
            atom = static_cast<ATOM>(find.i64(0));
            platform::store::Statement up("UPDATE atoms SET refs=refs+1 WHERE atom=?");
            return up.bind(1, atom).run();
        }
        // The lowest free number from 0xC000.
        platform::store::Statement free(
            "SELECT CASE WHEN NOT EXISTS(SELECT 1 FROM atoms WHERE atom=49152) THEN 49152 "
            "ELSE (SELECT MIN(a.atom)+1 FROM atoms a WHERE NOT EXISTS "
            "(SELECT 1 FROM atoms b WHERE b.atom=a.atom+1)) END");
        if (!free.step()) return false;
        std::int64_t candidate = free.i64(0);
        if (candidate > 0xFFFF) return false;
        atom = static_cast<ATOM>(candidate);
        platform::store::Statement add(
            "INSERT INTO atoms(atom, folded, name, refs) VALUES(?,?,?,1)");
        return add.bind(1, atom).bind(2, Folded(n.name)).bind(3, ppdui::ToUtf8(n.name)).run();
    });
    if (!ok) {
        return platform::FailWith<ATOM>(ERROR_NOT_ENOUGH_MEMORY, 0);
    }
    return atom;
}

extern "C" ATOM GlobalFindAtomW(LPCWSTR lpString) {
    AtomName n;
    if (!ParseName(lpString, &n)) {
        return platform::FailWith<ATOM>(ERROR_INVALID_PARAMETER, 0);
    }
    if (n.integer) return n.value;
    platform::store::Statement find("SELECT atom FROM atoms WHERE folded=?");
    find.bind(1, Folded(n.name));
    if (find.step()) return static_cast<ATOM>(find.i64(0));
    return platform::FailWith<ATOM>(ERROR_FILE_NOT_FOUND, 0);
}

extern "C" ATOM GlobalDeleteAtom(ATOM nAtom) {
    if (nAtom < MAXINTATOM) return 0;  // integer atoms are not counted
    bool found = false;
    platform::store::Write([&] {
        platform::store::Statement down("UPDATE atoms SET refs=refs-1 WHERE atom=?");
        if (!down.bind(1, nAtom).run()) return false;
        found = platform::store::Changes() > 0;
        platform::store::Statement gone("DELETE FROM atoms WHERE atom=? AND refs<=0");
        return gone.bind(1, nAtom).run();
    });
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nAtom;
    }
    return 0;
}

extern "C" UINT GlobalGetAtomNameW(ATOM nAtom, LPWSTR lpBuffer, int nSize) {
    if (!lpBuffer || nSize <= 0) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    }
    std::u16string name;
    if (nAtom < MAXINTATOM) {
        if (nAtom == 0) {
            return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
        }
        name = u"#" + ppdui::ToUtf16(std::to_string(nAtom));
    } else {
        platform::store::Statement get("SELECT name FROM atoms WHERE atom=?");
        get.bind(1, nAtom);
        if (!get.step()) {
            return platform::FailWith(ERROR_INVALID_HANDLE, 0);
        }
        name = ppdui::ToUtf16(get.text(0));
    }
    std::size_t n = std::min(name.size(), static_cast<std::size_t>(nSize - 1));
    name.copy(lpBuffer, n);
    lpBuffer[n] = 0;
    return static_cast<UINT>(n);
}

namespace ppdui {

std::vector<AtomEntry> GlobalAtoms() {
    std::vector<AtomEntry> out;
    platform::store::Statement all("SELECT atom, name, refs FROM atoms ORDER BY atom");
    while (all.step())
        out.push_back({static_cast<ATOM>(all.i64(0)), all.text(1), static_cast<int>(all.i64(2))});
    return out;
}

}  // namespace ppdui
