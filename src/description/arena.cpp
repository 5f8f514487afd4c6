#include "description/arena.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace description {
namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t) < 8 ? alignof(std::max_align_t) : 8;
constexpr std::size_t kHeader = (sizeof(void*) + 15) / 16 * 16;
// Blocks start small, for the many small files, and double up to a limit; a
// request larger than a quarter of the next block gets a block of its own.
constexpr std::size_t kFirstBlockBytes = 16u << 10;
constexpr std::size_t kLargestBlockBytes = 1u << 20;

}  // namespace

ParseArena::~ParseArena() {
    Block* b = blocks_;
    while (b) {
        Block* next = b->next;
        ::operator delete(static_cast<void*>(b), std::nothrow);
        b = next;
    }
}

void* ParseArena::AllocateFromNewBlock(std::size_t rounded) {
    if (nextBlockBytes_ == 0) nextBlockBytes_ = kFirstBlockBytes;
    const bool alone = rounded > nextBlockBytes_ / 4;
    const std::size_t blockBytes = alone ? rounded : nextBlockBytes_;
    if (blockBytes > static_cast<std::size_t>(-1) - kHeader) return nullptr;
    void* raw = ::operator new(kHeader + blockBytes, std::nothrow);
    if (!raw) return nullptr;
    char* room = static_cast<char*>(raw) + kHeader;
    Block* b = static_cast<Block*>(raw);
    b->next = blocks_;
    blocks_ = b;
    if (alone) return room;
    if (nextBlockBytes_ < kLargestBlockBytes) nextBlockBytes_ *= 2;
    next_ = room + rounded;
    end_ = room + blockBytes;
    return room;
}

void* ParseArena::AllocateText(std::size_t size) {
    std::size_t rounded = (size + kAlign - 1) / kAlign * kAlign;
    if (rounded < size) return nullptr;
    if (rounded == 0) rounded = kAlign;
    if (static_cast<std::size_t>(end_ - next_) >= rounded) {
        void* p = next_;
        next_ += rounded;
        return p;
    }
    return AllocateFromNewBlock(rounded);
}

void* ParseArena::Allocate(std::size_t size) {
    void* p = AllocateText(size);
    if (p) std::memset(p, 0, size);
    return p;
}

char* ParseArena::CopyText(const char* text, std::size_t length) {
    char* p = static_cast<char*>(AllocateText(length + 1));
    if (!p) return nullptr;
    if (length) std::memcpy(p, text, length);
    p[length] = '\0';
    return p;
}

}  // namespace description
