// A whole file read into memory: one buffer kept by the process and reused by
// the next read, so that reading a file costs one read call and no mapping.
#pragma once

#include <cstddef>

#include "platform/types.h"

namespace description {

class WholeFile {
  public:
    // Reads the open file from its current position to the end of the size it has
    // now. data() is null when the file is empty, larger than 4 GiB, cannot be read
    // or memory runs out.
    explicit WholeFile(HANDLE file);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    const unsigned char* data() const { return size_ ? data_ : nullptr; }
    std::size_t size() const { return size_; }

  private:
    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    // Whether data_ is the process's kept buffer (else a buffer of this read only).
    bool kept_ = false;
};

}  // namespace description
