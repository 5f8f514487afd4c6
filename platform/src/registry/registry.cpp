// The registry in the machine store: keys form a tree by their parent, names of
// keys and values are compared without case, and each change is one
// transaction so that readers in other processes never see a part of a value.
// Writing below HKEY_LOCAL_MACHINE needs an administrator (the "admin" setting).
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "internal/handles.h"
#include "internal/store.h"
#include "platform/error.h"
#include "platform/machine.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace platform::registry {
namespace {

const store::SchemaPart kSchema{
    "registry",
    "CREATE TABLE IF NOT EXISTS reg_keys(id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, "
    "name TEXT NOT NULL, folded TEXT NOT NULL, class TEXT NOT NULL DEFAULT '', "
    "volatile INTEGER NOT NULL DEFAULT 0, UNIQUE(parent, folded));"
    "CREATE TABLE IF NOT EXISTS reg_values(key INTEGER NOT NULL, name TEXT NOT NULL, "
    "folded TEXT NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL, "
    "PRIMARY KEY(key, folded));"
    "INSERT OR IGNORE INTO reg_keys(id, parent, name, folded) VALUES "
    "(1, 0, 'HKEY_CLASSES_ROOT', 'HKEY_CLASSES_ROOT'), "
    "(2, 0, 'HKEY_CURRENT_USER', 'HKEY_CURRENT_USER'), "
    "(3, 0, 'HKEY_LOCAL_MACHINE', 'HKEY_LOCAL_MACHINE')"};

constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | 0x10000 /* DELETE */;

struct KeyObject : KernelObject {
    std::int64_t id = 0;
    std::int64_t root = 0;
    REGSAM access = 0;
};

struct Key {
    std::int64_t id = 0;
    std::int64_t root = 0;
    REGSAM access = 0;
};

std::string Folded(std::u16string_view s) {
    std::u16string f;
    for (char16_t c : s)
        f.push_back(ppdui::FoldCase(c));
    return ppdui::ToUtf8(f);
}

// The key a handle stands for; predefined handles are their root with full access.
LSTATUS Resolve(HKEY h, Key* out) {
    auto v = reinterpret_cast<std::uintptr_t>(h);
    if (v >= 0x80000000 && v <= 0x80000002) {
        *out = Key{static_cast<std::int64_t>(v - 0x80000000 + 1),
                   static_cast<std::int64_t>(v - 0x80000000 + 1), KEY_ALL_ACCESS};
        return ERROR_SUCCESS;
    }
    auto k = LookupHandleOf<KeyObject>(reinterpret_cast<HANDLE>(h));
    if (!k) return ERROR_INVALID_HANDLE;
    store::Statement alive("SELECT 1 FROM reg_keys WHERE id=?");
    alive.bind(1, k->id);
    if (!alive.step()) return ERROR_KEY_DELETED;
    *out = Key{k->id, k->root, k->access};
    return ERROR_SUCCESS;
}

bool IsAdmin() {
    return ppdui::GetMachineSetting("admin") == "yes";
}

// Write access below HKEY_LOCAL_MACHINE is for administrators.
bool Allowed(std::int64_t root, REGSAM access) {
    return root != 3 || !(access & kWriteRights) || IsAdmin();
}

// Splits "a\b\c"; a leading backslash is refused, empty parts between are skipped.
bool SplitPath(std::u16string_view path, std::vector<std::u16string>* parts) {
    if (!path.empty() && path[0] == u'\\') return false;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t next = path.find(u'\\', pos);
        if (next == std::u16string_view::npos) next = path.size();
        if (next > pos) {
            if (next - pos > 255) return false;
            parts->emplace_back(path.substr(pos, next - pos));
        }
        pos = next + 1;
    }
    return true;
}

std::int64_t Child(std::int64_t parent, const std::u16string& name) {
    store::Statement find("SELECT id FROM reg_keys WHERE parent=? AND folded=?");
    find.bind(1, parent).bind(2, Folded(name));
    return find.step() ? find.i64(0) : 0;
}

HKEY NewHandle(std::int64_t id, std::int64_t root, REGSAM access) {
    auto k = std::make_shared<KeyObject>();
    k->id = id;
    k->root = root;
    k->access = access;
    return reinterpret_cast<HKEY>(AddHandle(std::move(k)));
}

std::string NameOf(LPCWSTR valueName) {
    return Folded(ppdui::WideView(valueName));
}

}  // namespace
}  // namespace platform::registry

using namespace platform::registry;
namespace store = platform::store;

extern "C" LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM samDesired,
                                 PHKEY phkResult) {
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    Key base;
    if (LSTATUS rc = Resolve(hKey, &base)) return rc;
    std::vector<std::u16string> parts;
    if (!SplitPath(ppdui::WideView(lpSubKey), &parts)) return ERROR_BAD_PATHNAME;
    std::int64_t id = base.id;
    for (const auto& part : parts) {
        id = Child(id, part);
        if (!id) return ERROR_FILE_NOT_FOUND;
    }
    REGSAM access = samDesired & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY);
    if (!Allowed(base.root, access)) return ERROR_ACCESS_DENIED;
    *phkResult = NewHandle(id, base.root, access);
    return ERROR_SUCCESS;
}

extern "C" LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR lpClass,
                                   DWORD dwOptions, REGSAM samDesired, SECURITY_ATTRIBUTES*,
                                   PHKEY phkResult, LPDWORD lpdwDisposition) {
    if (!phkResult || !lpSubKey || (dwOptions & ~REG_OPTION_VOLATILE))
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    Key base;
    if (LSTATUS rc = Resolve(hKey, &base)) return rc;
    std::vector<std::u16string> parts;
    if (!SplitPath(ppdui::WideView(lpSubKey), &parts)) return ERROR_BAD_PATHNAME;
    REGSAM access = samDesired & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY);
    bool creates = false;
    std::int64_t id = base.id;
    LSTATUS status = ERROR_SUCCESS;
    bool ok = store::Write([&] {
        id = base.id;
        creates = false;
        for (const auto& part : parts) {
            std::int64_t child = Child(id, part);
            if (!child) {
                if ((!creates && !(base.access & KEY_CREATE_SUB_KEY)) ||
                    !Allowed(base.root, KEY_CREATE_SUB_KEY)) {
                    status = ERROR_ACCESS_DENIED;
                    return false;
                }
                store::Statement add(
                    "INSERT INTO reg_keys(parent, name, folded, class, volatile) "
                    "VALUES(?,?,?,?,?)");
                add.bind(1, id)
                    .bind(2, ppdui::ToUtf8(part))
                    .bind(3, Folded(part))
                    .bind(4, ppdui::ToUtf8(ppdui::WideView(lpClass)))
                    .bind(5, dwOptions & REG_OPTION_VOLATILE ? 1 : 0);
                if (!add.run()) return false;
                child = Child(id, part);
                creates = true;
            }
            id = child;
        }
        return true;
    });
    if (!ok) return status != ERROR_SUCCESS ? status : ERROR_WRITE_FAULT;
    if (!Allowed(base.root, access)) return ERROR_ACCESS_DENIED;
    *phkResult = NewHandle(id, base.root, access);
    if (lpdwDisposition) *lpdwDisposition = creates ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

extern "C" LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD, LPDWORD lpType,
                                    LPBYTE lpData, LPDWORD lpcbData) {
    if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
    Key key;
    if (LSTATUS rc = Resolve(hKey, &key)) return rc;
    if (!(key.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    store::Statement get("SELECT type, data FROM reg_values WHERE key=? AND folded=?");
    get.bind(1, key.id).bind(2, NameOf(lpValueName));
    if (!get.step()) return ERROR_FILE_NOT_FOUND;
    auto type = static_cast<DWORD>(get.i64(0));
    std::vector<std::uint8_t> data = get.blob(1);
    if (lpType) *lpType = type;
    if (!lpcbData) return ERROR_SUCCESS;
    auto needed = static_cast<DWORD>(data.size());
    if (lpData && *lpcbData < needed) {
        *lpcbData = needed;
        return ERROR_MORE_DATA;
    }
    if (lpData && needed) std::memcpy(lpData, data.data(), needed);
    *lpcbData = needed;
    return ERROR_SUCCESS;
}

extern "C" LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType,
                                  const BYTE* lpData, DWORD cbData) {
    if (!lpData && cbData) return ERROR_INVALID_PARAMETER;
    Key key;
    if (LSTATUS rc = Resolve(hKey, &key)) return rc;
    if (!(key.access & KEY_SET_VALUE) || !Allowed(key.root, KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    std::u16string_view name = ppdui::WideView(lpValueName);
    if (name.size() > 16383) return ERROR_INVALID_PARAMETER;
    bool ok = store::Write([&] {
        store::Statement set(
            "INSERT INTO reg_values(key, name, folded, type, data) VALUES(?,?,?,?,?) "
            "ON CONFLICT(key, folded) DO UPDATE SET type=excluded.type, data=excluded.data");
        set.bind(1, key.id)
            .bind(2, ppdui::ToUtf8(name))
            .bind(3, Folded(name))
            .bind(4, dwType)
            .bindBlob(5, std::span<const std::uint8_t>(lpData, cbData));
        return set.run();
    });
    return ok ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

extern "C" LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
    Key key;
    if (LSTATUS rc = Resolve(hKey, &key)) return rc;
    if (!(key.access & KEY_SET_VALUE) || !Allowed(key.root, KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    int changed = 0;
    bool ok = store::Write([&] {
        store::Statement del("DELETE FROM reg_values WHERE key=? AND folded=?");
        bool done = del.bind(1, key.id).bind(2, NameOf(lpValueName)).run();
        changed = store::Changes();
        return done;
    });
    if (!ok) return ERROR_WRITE_FAULT;
    return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

extern "C" LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
    if (!lpSubKey) return ERROR_INVALID_PARAMETER;
    Key base;
    if (LSTATUS rc = Resolve(hKey, &base)) return rc;
    std::vector<std::u16string> parts;
    if (!SplitPath(ppdui::WideView(lpSubKey), &parts)) return ERROR_BAD_PATHNAME;
    if (parts.empty() && base.id <= 3) return ERROR_ACCESS_DENIED;  // a root stays
    if (!Allowed(base.root, 0x10000)) return ERROR_ACCESS_DENIED;
    LSTATUS status = ERROR_SUCCESS;
    bool ok = store::Write([&] {
        std::int64_t id = base.id;
        for (const auto& part : parts) {
            id = Child(id, part);
            if (!id) {
                status = ERROR_FILE_NOT_FOUND;
                return false;
            }
        }
        // Only a key without subkeys is deleted.
        store::Statement children("SELECT 1 FROM reg_keys WHERE parent=? LIMIT 1");
        if (children.bind(1, id).step()) {
            status = ERROR_ACCESS_DENIED;
            return false;
        }
        store::Statement values("DELETE FROM reg_values WHERE key=?");
        store::Statement key("DELETE FROM reg_keys WHERE id=?");
        return values.bind(1, id).run() && key.bind(1, id).run();
    });
    if (!ok) return status != ERROR_SUCCESS ? status : ERROR_WRITE_FAULT;
    return ERROR_SUCCESS;
}

extern "C" LSTATUS RegCloseKey(HKEY hKey) {
    auto v = reinterpret_cast<std::uintptr_t>(hKey);
    if (v >= 0x80000000 && v <= 0x80000002) return ERROR_SUCCESS;
    if (!platform::LookupHandleOf<KeyObject>(reinterpret_cast<HANDLE>(hKey)))
        return ERROR_INVALID_HANDLE;
    platform::RemoveHandle(reinterpret_cast<HANDLE>(hKey));
    return ERROR_SUCCESS;
}
