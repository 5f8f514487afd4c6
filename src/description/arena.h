// The parse arena: records and strings of one PPD read, released as a whole.
#pragma once

#include <cstddef>

namespace description {

class ParseArena {
  public:
    ParseArena() = default;
    ~ParseArena();
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;

    // Zeroed room for `size` bytes, or null when memory is exhausted. Sizes are
    // rounded up so that every record is pointer-aligned.
    void* Allocate(std::size_t size);
    // The same room left as it is, for a caller that writes every byte (text).
    void* AllocateText(std::size_t size);
    // Copies `length` bytes and a terminating NUL.
    char* CopyText(const char* text, std::size_t length);

  private:
    struct Block {
        Block* next;
    };
    // Room for `rounded` bytes from a new block: the current one is kept for
    // later requests when the new one is made for this request alone.
    void* AllocateFromNewBlock(std::size_t rounded);

    Block* blocks_ = nullptr;
    char* next_ = nullptr;  // free room of the current block: [next_, end_)
    char* end_ = nullptr;
    std::size_t nextBlockBytes_ = 0;
};

}  // namespace description
