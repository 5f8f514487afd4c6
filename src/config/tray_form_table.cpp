/*
 * Checks, walks and converts tray-to-form tables held as raw bytes. ValidTrayFormEntries does the
 * bounds checking once, and NextTrayFormEntry then steps through the entries without knowing where
 * the block ends. ConvertOldTrayFormTable copies the names of an older table into a new block,
 * adding the size word and a zero flag word per entry.
 */
#include "config/tray_form_table.h"

#include <cstring>

namespace config {

namespace {

WCHAR CharAt(std::span<const BYTE> block, std::size_t offset) {
    WCHAR c;
    // Copying the bytes avoids an unaligned read, as a span of bytes promises no alignment.
    std::memcpy(&c, block.data() + offset, sizeof c);
    return c;
}

// Offset just past the zero-terminated string at offset, or nothing when the
// string runs past limit.
std::optional<std::size_t> SkipString(std::span<const BYTE> block, std::size_t offset,
                                      std::size_t limit) {
    while (offset + 2 <= limit) {
        if (CharAt(block, offset) == 0) {
            return offset + 2;
        }
        offset += 2;
    }
    return std::nullopt;
}

}  // namespace

// Compares only the leading word with the block size; the entries are not looked at.
bool IsCurrentTrayFormTable(std::span<const BYTE> block) {
    if (block.size() < 2) {
        return false;
    }
    WORD size;
    std::memcpy(&size, block.data(), sizeof size);
    return size == block.size();
}

const WCHAR* ValidTrayFormEntries(std::span<const BYTE> block) {
    // The caller gets a WCHAR pointer into the block, so the block must be aligned for it and hold
    // whole characters.
    if (!IsCurrentTrayFormTable(block) || block.size() % 2 != 0 ||
        reinterpret_cast<std::uintptr_t>(block.data()) % alignof(WCHAR) != 0) {
        return nullptr;
    }
    std::size_t offset = 2;
    const std::size_t end = block.size();
    while (offset + 2 <= end && CharAt(block, offset) != 0) {
        for (int i = 0; i < 3; ++i) {
            auto next = SkipString(block, offset, end);
            if (!next) {
                return nullptr;
            }
            offset = *next;
        }
        offset += 2;  // flag word
    }
    // The flag word is skipped without a bounds check; when it lies outside the block, the loop
    // condition stops further reading and this test rejects the table.
    if (offset + 2 > end) {
        return nullptr;  // no terminating empty name inside the block
    }
    return reinterpret_cast<const WCHAR*>(block.data() + 2);
}

// The names point into the table and live only as long as it does. Any out pointer may be null. At
// the terminator nothing is stored and the same pointer comes back, so a caller's loop must stop
// on an empty name itself.
const WCHAR* NextTrayFormEntry(const WCHAR* entry, const WCHAR** outSlot, const WCHAR** outForm,
                               const WCHAR** outPrinterForm, WORD* outFlag) {
    if (*entry == 0) {
        return entry;
    }
    const WCHAR* p = entry;
    const WCHAR* names[3];
    for (const WCHAR*& name : names) {
        name = p;
        while (*p) {
            ++p;
        }
        ++p;
    }
    if (outSlot) {
        *outSlot = names[0];
    }
    if (outForm) {
        *outForm = names[1];
    }
    if (outPrinterForm) {
        *outPrinterForm = names[2];
    }
    if (outFlag) {
        *outFlag = static_cast<WORD>(*p);
    }
    // p stands on the flag word here, one past the third name's zero.
    return p + 1;
}

std::optional<std::vector<BYTE>> ConvertOldTrayFormTable(std::span<const BYTE> block) {
    // The walk must stop exactly on the last character position of the block.
    if (block.size() < 2) {
        return std::nullopt;
    }
    // Offset of the last whole character, which has to be the terminating empty name; an odd
    // trailing byte is ignored.
    const std::size_t last = (block.size() & ~std::size_t{1}) - 2;
    std::size_t offset = 0;
    std::vector<std::pair<std::size_t, std::size_t>> entries;  // start, length in bytes
    while (offset < last && CharAt(block, offset) != 0) {
        const std::size_t start = offset;
        for (int i = 0; i < 3; ++i) {
            while (offset < last && CharAt(block, offset) != 0) {
                offset += 2;
            }
            if (offset >= last) {
                return std::nullopt;  // an entry cut off by the end of the block
            }
            offset += 2;
        }
        entries.emplace_back(start, offset - start);
    }
    if (offset != last || CharAt(block, last) != 0) {
        return std::nullopt;
    }
    // One size word plus one flag word per entry. A 14-byte table with the names A, B and C grows
    // to 14 + 2 + 2 = 18 bytes: size, 12 bytes of names, flag, terminator.
    const std::size_t newSize = block.size() + 2 + 2 * entries.size();
    // The size must fit the 16-bit word at the front.
    if (newSize > 0xFFFF) {
        return std::nullopt;
    }
    std::vector<BYTE> out(newSize, 0);
    const WORD size16 = static_cast<WORD>(newSize);
    std::memcpy(out.data(), &size16, 2);
    std::size_t at = 2;
    for (const auto& [start, length] : entries) {
        std::memcpy(out.data() + at, block.data() + start, length);
        at += length + 2;  // zero flag word
    }
    // The rest, up to the final zero character, stays zero.
    return out;
}

}  // namespace config
