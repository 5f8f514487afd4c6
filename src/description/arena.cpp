/*
 * Hands out zeroed memory from a chain of blocks, moving a fill mark forward in each. Single
 * records are never freed; the destructor releases the whole chain, so no pointer from the arena
 * may outlive it.
 */
#include "description/arena.h"

#include <cstring>
#include <new>

namespace description {
namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t) < 8 ? alignof(std::max_align_t) : 8;
// The block header rounded up to a multiple of 16: three 8-byte fields take 24 bytes and reserve
// 32.
constexpr std::size_t kHeader = (sizeof(void*) * 3 + 15) / 16 * 16;

}  // namespace

ParseArena::~ParseArena() {
    Block* b = first_;
    while (b) {
        Block* next = b->next;
        ::operator delete(static_cast<void*>(b), std::nothrow);
        b = next;
    }
}

void* ParseArena::Allocate(std::size_t size) {
    // With kAlign 8, 13 bytes become 16. A size near the maximum wraps to a small value, which the
    // next line rejects; size 0 still takes one unit, so each result is distinct.
    std::size_t rounded = (size + kAlign - 1) / kAlign * kAlign;
    if (rounded < size) return nullptr;
    if (rounded == 0) rounded = kAlign;
    for (Block* b = firstWithRoom_; b; b = b->next) {
        if (b->size - b->used >= rounded) {
            char* p = reinterpret_cast<char*>(b) + kHeader + b->used;
            b->used += rounded;
            while (firstWithRoom_ && firstWithRoom_->size - firstWithRoom_->used < kAlign)
                firstWithRoom_ = firstWithRoom_->next;
            return p;
        }
    }
    // A request above kBlockBytes gets a block of exactly its rounded size.
    std::size_t blockSize = rounded > kBlockBytes ? rounded : kBlockBytes;
    if (blockSize > static_cast<std::size_t>(-1) - kHeader) return nullptr;
    void* raw = ::operator new(kHeader + blockSize, std::nothrow);
    if (!raw) return nullptr;
    std::memset(raw, 0, kHeader + blockSize);
    Block* b = static_cast<Block*>(raw);
    b->size = blockSize;
    b->used = rounded;
    if (last_)
        last_->next = b;
    else
        first_ = b;
    last_ = b;
    if (!firstWithRoom_) firstWithRoom_ = b;
    while (firstWithRoom_ && firstWithRoom_->size - firstWithRoom_->used < kAlign)
        firstWithRoom_ = firstWithRoom_->next;
    return reinterpret_cast<char*>(b) + kHeader;
}

char* ParseArena::CopyText(const char* text, std::size_t length) {
    char* p = static_cast<char*>(Allocate(length + 1));
    if (!p) return nullptr;
    if (length) std::memcpy(p, text, length);
    p[length] = '\0';
    return p;
}

}  // namespace description
