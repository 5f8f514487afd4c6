// The resource bundle: the compiled resources of one module, held under one
// exported symbol of the module. Written by the resource compiler (tools/rc),
// read by FindResourceW and LoadStringW. Little-endian, 4-byte aligned.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::resources {

inline constexpr char kBundleSymbol[] = "ppdui_resource_bundle";
inline constexpr char kBundleMagic[4] = {'P', 'R', 'B', '1'};

struct BundleHeader {
    char magic[4];
    std::uint32_t count;  // entries that follow the header
    std::uint32_t size;   // bytes of the whole bundle
    std::uint32_t reserved;
};
static_assert(sizeof(BundleHeader) == 16);
static_assert(offsetof(BundleHeader, count) == 4);
static_assert(offsetof(BundleHeader, size) == 8);

// A type or name is a number (below 0x10000) or, with kNameIsString, the offset
// of an upper-case NUL-terminated UTF-16 string in the bundle.
inline constexpr std::uint32_t kNameIsString = 0x80000000;

struct BundleEntry {
    std::uint32_t type;
    std::uint32_t name;
    std::uint32_t offset;  // of the data in the bundle, 4-byte aligned
    std::uint32_t size;
};
static_assert(sizeof(BundleEntry) == 16);
static_assert(offsetof(BundleEntry, name) == 4);
static_assert(offsetof(BundleEntry, offset) == 8);
static_assert(offsetof(BundleEntry, size) == 12);

// Standard resource types.
inline constexpr std::uint32_t kTypeCursor = 1;
inline constexpr std::uint32_t kTypeBitmap = 2;
inline constexpr std::uint32_t kTypeIcon = 3;
inline constexpr std::uint32_t kTypeDialog = 5;
inline constexpr std::uint32_t kTypeString = 6;
inline constexpr std::uint32_t kTypeRcData = 10;
inline constexpr std::uint32_t kTypeGroupCursor = 12;

}  // namespace platform::resources
