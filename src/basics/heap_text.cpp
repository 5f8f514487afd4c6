/*
 * Copies a wide string with its terminator into a block from the caller's heap; a null result
 * means the allocation failed.
 */
#include "basics/heap_text.h"

#include <cstring>

#include "platform/text.h"

namespace basics {

WCHAR* CopyWideToHeap(const WCHAR* text, HANDLE heap) {
    const std::size_t length = ppdui::WideLength(text);
    auto* copy = static_cast<WCHAR*>(HeapAlloc(heap, 0, (length + 1) * sizeof(WCHAR)));
    if (copy) {
        // An empty text may come from a null pointer, which memcpy must not be given.
        if (length) {
            std::memcpy(copy, text, length * sizeof(WCHAR));
        }
        copy[length] = 0;
    }
    return copy;
}

}  // namespace basics
