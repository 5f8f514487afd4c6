// Resources from a module's bundle (see platform/resource_bundle.h). HRSRC is the
// bundle entry; the data is read in place, so a loaded resource lives as long as
// its module.
#include <cstring>
#include <string>

#include "internal/last_error.h"
#include "internal/modules.h"
#include "platform/error.h"
#include "platform/resource_bundle.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace platform::resources {
namespace {

struct Bundle {
    const std::uint8_t* base = nullptr;
    std::uint32_t size = 0;
    std::uint32_t count = 0;
    const BundleEntry* entries() const {
        return reinterpret_cast<const BundleEntry*>(base + sizeof(BundleHeader));
    }
};

// The bundle of a module (null: the main program), checked before use.
bool BundleOf(HMODULE module, Bundle* out) {
    const void* sym = ModuleSymbol(module ? module : MainModule(), kBundleSymbol);
    if (!sym) return false;
    const auto* base = static_cast<const std::uint8_t*>(sym);
    BundleHeader h;
    std::memcpy(&h, base, sizeof h);
    if (std::memcmp(h.magic, kBundleMagic, 4) != 0 ||
        h.count > (h.size - sizeof h) / sizeof(BundleEntry) || h.size < sizeof h)
        return false;
    *out = Bundle{base, h.size, h.count};
    return true;
}

// The upper-case text of a string name in the bundle, or nothing when damaged.
std::u16string_view BundleString(const Bundle& b, std::uint32_t word) {
    std::uint32_t offset = word & ~kNameIsString;
    if (offset % 2 || offset >= b.size) return {};
    const auto* s = reinterpret_cast<const char16_t*>(b.base + offset);
    std::size_t max = (b.size - offset) / 2, n = 0;
    while (n < max && s[n])
        ++n;
    return n < max ? std::u16string_view(s, n) : std::u16string_view();
}

// A name as the caller gives it: a number, "#123", or a string compared without case.
struct Wanted {
    bool isString = false;
    std::uint32_t id = 0;
    std::u16string text;
};

bool Parse(LPCWSTR name, Wanted* w) {
    if (IS_INTRESOURCE(name)) {
        w->id = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(name));
        return w->id != 0;
    }
    std::u16string_view v = ppdui::WideView(name);
    if (v.starts_with(u"#")) {
        std::uint32_t id = 0;
        for (char16_t c : v.substr(1)) {
            if (c < u'0' || c > u'9' || id > 0xFFFF) return false;
            id = id * 10 + (c - u'0');
        }
        w->id = id;
        return id != 0 && id <= 0xFFFF;
    }
    w->isString = true;
    for (char16_t c : v)
        w->text.push_back(ppdui::FoldCase(c));
    return true;
}

bool Matches(const Bundle& b, std::uint32_t word, const Wanted& w) {
    if (!(word & kNameIsString)) return !w.isString && word == w.id;
    if (!w.isString) return false;
    return ppdui::EqualsNoCase(BundleString(b, word), w.text);
}

}  // namespace

// The entry of a resource, with the platform's error when there is none.
const BundleEntry* Find(HMODULE module, LPCWSTR name, LPCWSTR type) {
    Bundle b;
    if (!BundleOf(module, &b)) {
        return platform::FailWith(ERROR_RESOURCE_DATA_NOT_FOUND, nullptr);
    }
    Wanted wantName, wantType;
    if (!Parse(name, &wantName) || !Parse(type, &wantType)) {
        return platform::FailWith(ERROR_RESOURCE_NAME_NOT_FOUND, nullptr);
    }
    bool typeSeen = false;
    for (std::uint32_t i = 0; i < b.count; ++i) {
        const BundleEntry& e = b.entries()[i];
        if (!Matches(b, e.type, wantType)) continue;
        typeSeen = true;
        if (!Matches(b, e.name, wantName)) continue;
        if (e.offset > b.size || e.size > b.size - e.offset) break;  // damaged
        return &e;
    }
    return platform::FailWith(
        typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND, nullptr);
}

const void* DataOf(HMODULE module, const BundleEntry* e) {
    Bundle b;
    if (!e || !BundleOf(module, &b)) return nullptr;
    return b.base + e->offset;
}

}  // namespace platform::resources

extern "C" HRSRC FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType) {
    const auto* e = platform::resources::Find(hModule, lpName, lpType);
    return const_cast<platform::resources::BundleEntry*>(e);
}

extern "C" HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo) {
    if (!hResInfo) {
        return platform::FailWith(ERROR_INVALID_HANDLE, nullptr);
    }
    const void* data = platform::resources::DataOf(
        hModule, static_cast<const platform::resources::BundleEntry*>(hResInfo));
    if (!data) SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return const_cast<void*>(data);
}

extern "C" LPVOID LockResource(HGLOBAL hResData) {
    return hResData;
}

extern "C" DWORD SizeofResource(HMODULE, HRSRC hResInfo) {
    if (!hResInfo) {
        return platform::FailWith(ERROR_INVALID_HANDLE, 0);
    }
    return static_cast<const platform::resources::BundleEntry*>(hResInfo)->size;
}

extern "C" BOOL FreeResource(HGLOBAL) {
    return FALSE;  // resources stay with their module; nothing to free
}

extern "C" int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
    if (!lpBuffer) {
        return platform::FailWith(ERROR_INVALID_PARAMETER, 0);
    }
    HRSRC found = FindResourceW(hInstance, MAKEINTRESOURCEW((uID >> 4) + 1), RT_STRING);
    const auto* block =
        found ? static_cast<const std::uint8_t*>(LoadResource(hInstance, found)) : nullptr;
    std::size_t size = found ? SizeofResource(hInstance, found) : 0;
    // Walk the block's 16 counted strings to the one wanted.
    const char16_t* text = nullptr;
    std::size_t length = 0;
    if (block) {
        std::size_t pos = 0;
        for (UINT i = 0; i <= (uID & 15); ++i) {
            if (pos + 2 > size) {
                text = nullptr;
                break;
            }
            std::uint16_t n;
            std::memcpy(&n, block + pos, 2);
            pos += 2;
            if (pos + std::size_t{n} * 2 > size) {
                text = nullptr;
                break;
            }
            text = reinterpret_cast<const char16_t*>(block + pos);
            length = n;
            pos += std::size_t{n} * 2;
        }
    }
    if (!text || length == 0) {
        if (cchBufferMax > 0) lpBuffer[0] = 0;
        if (text) return platform::FailWith(ERROR_RESOURCE_NAME_NOT_FOUND, 0);
        return 0;
    }
    if (cchBufferMax == 0) {
        *reinterpret_cast<const WCHAR**>(lpBuffer) = text;
        return static_cast<int>(length);
    }
    std::size_t copy = std::min(length, static_cast<std::size_t>(cchBufferMax - 1));
    std::memcpy(lpBuffer, text, copy * 2);
    lpBuffer[copy] = 0;
    return static_cast<int>(copy);
}
