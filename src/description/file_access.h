// Whole files through the platform's file calls: an open handle closed on every
// path out, and a read-only view of a whole file.
#pragma once

#include <cstddef>

#include "platform/files.h"

namespace description {

// An open file handle, closed on every path out.
class FileHandle {
  public:
    explicit FileHandle(HANDLE h) : h_(h) {}
    ~FileHandle() {
        if (valid()) CloseHandle(h_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE get() const { return h_; }

  private:
    HANDLE h_;
};

// A read-only view of a whole file.
class FileView {
  public:
    explicit FileView(HANDLE file) {
        DWORD high = 0;
        DWORD low = GetFileSize(file, &high);
        if (low == INVALID_FILE_SIZE || high != 0 || low == 0) return;
        HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        if (!mapping) return;
        view_ = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
        CloseHandle(mapping);
        if (view_) size_ = low;
    }
    ~FileView() {
        if (view_) UnmapViewOfFile(view_);
    }
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;
    const unsigned char* data() const { return static_cast<const unsigned char*>(view_); }
    std::size_t size() const { return size_; }

  private:
    LPVOID view_ = nullptr;
    std::size_t size_ = 0;
};

inline HANDLE OpenForReading(const WCHAR* path) {
    return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace description
