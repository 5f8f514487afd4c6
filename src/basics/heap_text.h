// Copies of strings on a private heap, freed with the heap or with HeapFree.
#pragma once

#include "basics/platform_records.h"

namespace basics {

// The copy of text (null counts as empty) on heap; null when the heap is exhausted.
WCHAR* CopyWideToHeap(const WCHAR* text, HANDLE heap);

}  // namespace basics
