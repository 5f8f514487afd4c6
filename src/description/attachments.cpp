// The attachments live in a prefix allocated in front of every block: the block
// keeps its address and bytes, and FreeDescription destroys what was attached.
#include "description/attachments.h"

#include <cstring>
#include <mutex>
#include <new>

namespace description {
namespace {

constexpr int kSlots = static_cast<int>(AttachmentSlot::kCount);

struct alignas(16) BlockPrefix {
    std::once_flag made[kSlots];
    const BlockAttachment* attached[kSlots] = {};
};

BlockPrefix* PrefixOf(const PackedDescription* d) {
    return reinterpret_cast<BlockPrefix*>(
        const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(d)) -
        sizeof(BlockPrefix));
}

}  // namespace

PackedDescription* AllocateDescription(std::size_t size, BlockContents contents) {
    void* p = ::operator new(sizeof(BlockPrefix) + size, std::nothrow);
    if (!p) return nullptr;
    new (p) BlockPrefix();
    unsigned char* block = static_cast<unsigned char*>(p) + sizeof(BlockPrefix);
    if (contents == BlockContents::kZeroed) std::memset(block, 0, size);
    return reinterpret_cast<PackedDescription*>(block);
}

void FreeDescription(PackedDescription* block) {
    if (!block) return;
    BlockPrefix* prefix = PrefixOf(block);
    for (const BlockAttachment* a : prefix->attached)
        delete a;
    prefix->~BlockPrefix();
    ::operator delete(static_cast<void*>(prefix), std::nothrow);
}

const BlockAttachment* Attachment(const PackedDescription* d, AttachmentSlot slot,
                                  BlockAttachment* (*make)(const PackedDescription* d)) {
    if (!d) return nullptr;
    BlockPrefix* prefix = PrefixOf(d);
    const int i = static_cast<int>(slot);
    std::call_once(prefix->made[i], [&] { prefix->attached[i] = make(d); });
    return prefix->attached[i];
}

}  // namespace description
