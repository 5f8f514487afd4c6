// Feature, option and font records found by name through a hash table built while
// a PPD file is read: each record is entered under its owner (null for features)
// and its name, so that a file with thousands of statements naming the same
// features finds each one without walking the lists.
#pragma once

#include <cstddef>
#include <cstdint>

namespace description {

class NameIndex {
  public:
    NameIndex() = default;
    ~NameIndex();
    NameIndex(const NameIndex&) = delete;
    NameIndex& operator=(const NameIndex&) = delete;

    // The record entered under the owner and the name, or null.
    void* Find(const void* owner, const char* name, std::size_t length) const;
    // Enters a record whose name text stays valid as long as the index; the first
    // record entered under a name is the one found. False when memory runs out or
    // the name is 4 GiB long or longer.
    bool Add(const void* owner, const char* name, std::size_t length, void* record);

  private:
    struct Slot {
        const void* owner;
        const char* name;
        void* record;  // null: the slot is free
        std::uint32_t hash;
        std::uint32_t length;
    };
    std::size_t Home(std::uint64_t key) const {
        return static_cast<std::size_t>(key >> 32) & mask_;
    }
    bool Grow();

    Slot* slots_ = nullptr;
    std::size_t mask_ = 0;  // capacity - 1; the capacity is a power of two
    std::size_t count_ = 0;
};

}  // namespace description
