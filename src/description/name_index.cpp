#include "description/name_index.h"

#include <cstring>
#include <new>

#include "description/equal_bytes.h"

namespace description {
namespace {

constexpr std::size_t kFirstCapacity = 256;

std::uint64_t Load8(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
std::uint64_t Load4(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The key of an owner and a name, from a few words of the name rather than a step
// per byte: its first, middle and last eight bytes and its length. Names that differ
// elsewhere only are told apart by the comparison.
std::uint64_t KeyOf(const void* owner, const char* name, std::size_t length) {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    if (length >= 8) {
        a = Load8(name);
        b = Load8(name + length - 8);
        if (length > 16) a ^= Load8(name + length / 2 - 4) * 0x9E3779B97F4A7C15ull;
    } else if (length >= 4) {
        a = Load4(name);
        b = Load4(name + length - 4);
    } else if (length > 0) {
        a = static_cast<unsigned char>(name[0]) << 16 |
            static_cast<unsigned char>(name[length / 2]) << 8 |
            static_cast<unsigned char>(name[length - 1]);
    }
    std::uint64_t key = (a ^ static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(owner))) *
                        0xD6E8FEB86659FD93ull;
    key ^= (b + length) * 0x9E3779B97F4A7C15ull;
    key ^= key >> 29;
    return key * 0xD6E8FEB86659FD93ull;
}

}  // namespace

NameIndex::~NameIndex() {
    delete[] slots_;
}

void* NameIndex::Find(const void* owner, const char* name, std::size_t length) const {
    if (!slots_) return nullptr;
    const std::uint64_t key = KeyOf(owner, name, length);
    const auto hash = static_cast<std::uint32_t>(key);
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
        const Slot& s = slots_[i];
        if (!s.record) return nullptr;
        if (s.hash == hash && s.owner == owner && s.length == length &&
            EqualBytes(s.name, name, length))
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
        std::size_t i = Home(KeyOf(old[k].owner, old[k].name, old[k].length));
        while (slots_[i].record)
            i = (i + 1) & mask_;
        slots_[i] = old[k];
    }
    delete[] old;
    return true;
}

bool NameIndex::Add(const void* owner, const char* name, std::size_t length, void* record) {
    if (length > UINT32_MAX) return false;
    // At most half full, so that a search for an absent name stops soon.
    if ((count_ + 1) * 2 > (slots_ ? mask_ + 1 : 0) && !Grow()) return false;
    const std::uint64_t key = KeyOf(owner, name, length);
    const auto hash = static_cast<std::uint32_t>(key);
    std::size_t i = Home(key);
    for (;; i = (i + 1) & mask_) {
        const Slot& s = slots_[i];
        if (!s.record) break;
        if (s.hash == hash && s.owner == owner && s.length == length &&
            EqualBytes(s.name, name, length))
            return true;  // the first record entered keeps the name
    }
    slots_[i] = Slot{owner, name, record, hash, static_cast<std::uint32_t>(length)};
    ++count_;
    return true;
}

}  // namespace description
