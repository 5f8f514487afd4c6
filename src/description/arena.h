// The parse arena: records and strings of one PPD read, released as a whole.
#pragma once

#include <cstddef>

namespace description {

class ParseArena {
  public:
    static constexpr std::size_t kBlockBytes = 4080;

    ParseArena() = default;
    ~ParseArena();
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;

    // Zeroed room for `size` bytes, or null when memory is exhausted. Requests are
    // served from the first block with room; a new block of max(4080, size) bytes
    // otherwise. Sizes are rounded up so that every record is pointer-aligned.
    void* Allocate(std::size_t size);
    // Copies `length` bytes and a terminating NUL.
    char* CopyText(const char* text, std::size_t length);

  private:
    struct Block {
        Block* next;
        std::size_t size;
        std::size_t used;
    };
    Block* first_ = nullptr;
    Block* last_ = nullptr;
    // Blocks before this one are full enough that no request of `kAlign` fits.
    Block* firstWithRoom_ = nullptr;
};

}  // namespace description
