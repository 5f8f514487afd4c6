// Packing of level records into a caller's buffer: the fixed records first, then
// the strings and settings records they point to. Every call is made twice, once to
// measure (no buffer) and once to write, so that the needed size is exact.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "internal/last_error.h"
#include "platform/error.h"
#include "platform/types.h"

namespace platform::spooler {

class Packer {
  public:
    // `fixed` bytes at the start of the buffer hold the fixed records.
    Packer(LPBYTE buffer, std::size_t fixed) : buffer_(buffer), used_(fixed) {}

    bool writing() const { return buffer_ != nullptr; }
    std::size_t used() const { return used_; }

    // A zero-terminated copy of `s`; null when `nullWhenEmpty` and `s` is empty.
    LPWSTR String(std::u16string_view s, bool nullWhenEmpty = false) {
        if (s.empty() && nullWhenEmpty) return nullptr;
        return reinterpret_cast<LPWSTR>(Bytes(s.data(), s.size() * sizeof(char16_t), 2, 2));
    }

    // A copy of `bytes`, aligned to 8, followed by `zeros` zero bytes.
    void* Blob(std::span<const std::uint8_t> bytes, std::size_t zeros = 0) {
        if (bytes.empty()) return nullptr;
        return Bytes(bytes.data(), bytes.size(), 8, zeros);
    }

    // Stores a fixed record at `offset` of the buffer.
    template <typename T>
    void Put(std::size_t offset, const T& record) {
        if (buffer_) std::memcpy(buffer_ + offset, &record, sizeof record);
    }

  private:
    void* Bytes(const void* data, std::size_t size, std::size_t align, std::size_t zeros) {
        used_ = (used_ + align - 1) / align * align;
        void* at = nullptr;
        if (buffer_) {
            at = buffer_ + used_;
            if (size) std::memcpy(at, data, size);
            std::memset(buffer_ + used_ + size, 0, zeros);
        }
        used_ += size + zeros;
        return at;
    }

    LPBYTE buffer_;
    std::size_t used_;
};

// Runs `fill(packer)` to measure, then, when the buffer is large enough, to write.
// Sets *needed; false with ERROR_INSUFFICIENT_BUFFER when the buffer is too small.
template <typename Fill>
bool PackInto(LPBYTE buffer, DWORD cbBuf, LPDWORD needed, std::size_t fixed, Fill fill) {
    Packer measure(nullptr, fixed);
    fill(measure);
    std::size_t size = measure.used();
    if (size > 0xFFFFFFFFu) {
        return platform::FailWith(ERROR_NOT_ENOUGH_MEMORY, false);
    }
    if (needed) *needed = static_cast<DWORD>(size);
    if (cbBuf < size || (!buffer && size > 0)) {
        return platform::FailWith(ERROR_INSUFFICIENT_BUFFER, false);
    }
    Packer write(buffer, fixed);
    fill(write);
    return true;
}

}  // namespace platform::spooler
