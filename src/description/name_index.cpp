#include "description/name_index.h"

#include <cstring>
#include <new>

namespace description {
namespace {

constexpr std::size_t kFirstCapacity = 256;

}  // namespace

NameIndex::~NameIndex() {
    delete[] slots_;
}

std::size_t NameIndex::Home(const void* owner, std::uint32_t hash) const {
    // The owner's address and the name hash, mixed so that names differing in their
    // last bytes only spread over the whole table.
    std::uint64_t key = (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(owner)) *
                         0x9E3779B97F4A7C15ull) ^
                        hash;
    key *= 0xD6E8FEB86659FD93ull;
    return static_cast<std::size_t>(key >> 32) & mask_;
}

void* NameIndex::Find(const void* owner, const char* name, std::size_t length,
                      std::uint32_t hash) const {
    if (!slots_) return nullptr;
    for (std::size_t i = Home(owner, hash);; i = (i + 1) & mask_) {
        const Slot& s = slots_[i];
        if (!s.record) return nullptr;
        if (s.hash == hash && s.owner == owner && s.length == length &&
            std::memcmp(s.name, name, length) == 0)
            return s.record;
    }
}

bool NameIndex::Grow() {
    std::size_t capacity = slots_ ? (mask_ + 1) * 2 : kFirstCapacity;
    Slot* bigger = new (std::nothrow) Slot[capacity]();
    if (!bigger) return false;
    Slot* old = slots_;
    std::size_t oldCapacity = old ? mask_ + 1 : 0;
    slots_ = bigger;
    mask_ = capacity - 1;
    for (std::size_t k = 0; k < oldCapacity; ++k) {
        if (!old[k].record) continue;
        std::size_t i = Home(old[k].owner, old[k].hash);
        while (slots_[i].record)
            i = (i + 1) & mask_;
        slots_[i] = old[k];
    }
    delete[] old;
    return true;
}

bool NameIndex::Add(const void* owner, const char* name, std::size_t length, std::uint32_t hash,
                    void* record) {
    if (length > UINT32_MAX) return false;
    // At most half full, so that a search for an absent name stops soon.
    if ((count_ + 1) * 2 > (slots_ ? mask_ + 1 : 0) && !Grow()) return false;
    std::size_t i = Home(owner, hash);
    for (;; i = (i + 1) & mask_) {
        const Slot& s = slots_[i];
        if (!s.record) break;
        if (s.hash == hash && s.owner == owner && s.length == length &&
            std::memcmp(s.name, name, length) == 0)
            return true;  // the first record entered keeps the name
    }
    slots_[i] = Slot{owner, name, record, hash, static_cast<std::uint32_t>(length)};
    ++count_;
    return true;
}

}  // namespace description
