// What the watermark store's files share: the index section's name, section tests
// and temporary files.
#pragma once

#include <string>
#include <string_view>

#include "stores/watermark_store.h"

namespace stores {

inline constexpr char16_t kWatermarkIndex[] = u":kvwatermark:";

// True when the file has a section of that name with at least one key.
bool HasProfileSection(const std::u16string& file, const std::u16string& section);

// A whole number of a profile value with its sign: the platform's number reading
// turns every negative value into 0, which would lose left and downward offsets and
// the "none" (-1) of a custom page. Leading digits count; none gives 0; a missing key
// gives `fallback`.
int SignedProfileInt(const std::u16string& file, const std::u16string& section,
                     const std::u16string& key, int fallback);

// A new empty file in the platform's temporary folder, named "kv" and a number;
// empty on failure.
std::u16string NewWatermarkTempFile();

// True when the path names a file of the temporary folder under a name
// NewWatermarkTempFile gives ("kv", one to four hexadecimal digits, ".TMP"). Any
// other "TmpFile" value is ignored: never written to, never deleted.
bool IsWatermarkTempFile(std::u16string_view path);

// Copies a bitmap file (a plain file within the bitmap reader's size bound) over
// `temp`; false, with nothing written, when it cannot be read, and with `temp`
// deleted when writing it fails.
bool CopyBitmapFile(const std::u16string& bitmapFile, const std::u16string& temp);

// Copies the bitmap file over its temporary copy (made when `temp` is empty or not
// one of the driver's) and returns the copy's path; empty, with no copy left, when
// the copy fails.
std::u16string RefreshTempCopy(const std::u16string& bitmapFile, std::u16string temp);

}  // namespace stores
