#include "basics/heap_text.h"

#include <cstring>

#include "platform/text.h"

namespace basics {

WCHAR* CopyWideToHeap(const WCHAR* text, HANDLE heap) {
    const std::size_t length = ppdui::WideLength(text);
    auto* copy = static_cast<WCHAR*>(HeapAlloc(heap, 0, (length + 1) * sizeof(WCHAR)));
    if (copy) {
        if (length) {
            std::memcpy(copy, text, length * sizeof(WCHAR));
        }
        copy[length] = 0;
    }
    return copy;
}

WCHAR* CopyAnsiToHeap(const char* text, HANDLE heap) {
    const int length = text ? static_cast<int>(std::strlen(text)) : 0;
    const int wide = length ? MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0) : 0;
    auto* copy = static_cast<WCHAR*>(
        HeapAlloc(heap, 0, (static_cast<std::size_t>(wide) + 1) * sizeof(WCHAR)));
    if (copy) {
        const int n = wide ? MultiByteToWideChar(CP_ACP, 0, text, length, copy, wide) : 0;
        copy[n > 0 ? n : 0] = 0;
    }
    return copy;
}

}  // namespace basics
