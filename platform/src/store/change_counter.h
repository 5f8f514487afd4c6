// The change counter of one store: a small file beside the database, mapped into
// memory by every process that uses the store and raised by each commit, so that a
// cache of store rows can tell with one memory read whether anything changed.
#pragma once

#include <cstdint>
#include <filesystem>

namespace platform::store {

class ChangeCounter {
  public:
    ChangeCounter() = default;
    ~ChangeCounter() { Unmap(); }
    ChangeCounter(const ChangeCounter&) = delete;
    ChangeCounter& operator=(const ChangeCounter&) = delete;

    // Maps the counter file, creating it when missing (for reading only when it cannot
    // be written); false leaves it unmapped.
    bool Map(const std::filesystem::path& file);
    void Unmap();
    bool mapped() const { return word_ != nullptr; }

    // The count now; 0 when unmapped.
    std::uint64_t Load() const;
    // Raises the count by one for every process that maps the file (nothing when it
    // is mapped for reading only).
    void Raise();

  private:
    std::uint64_t* word_ = nullptr;
    bool writable_ = false;
};

}  // namespace platform::store
