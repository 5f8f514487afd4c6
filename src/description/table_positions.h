// Feature and option positions for the packed constraint and order-dependency
// tables, found by name through a hash table built on first use (files carry
// thousands of constraints naming the same features).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "description/model.h"
#include "description/name_index.h"

namespace description {

class TablePositions {
  public:
    // The features as they will be packed; the description must outlive this.
    explicit TablePositions(const PrinterDescription& d) : d_(d) {}

    // Position of the named feature (-1 when absent), and of its option (255 when
    // no option is named, -1 when the feature has no such option). False when
    // memory ran out.
    bool Find(const char* feature, const char* option, std::int16_t* fpos, std::int16_t* opos);

  private:
    struct Entry {
        const ParsedFeature* feature;
        bool optionsEntered;
    };
    bool EnterFeatures();
    bool EnterOptions(Entry& e);

    const PrinterDescription& d_;
    bool featuresEntered_ = false;
    std::unique_ptr<Entry[]> entries_;
    // Counting numbers: an option at position p is entered with the address of
    // counting_[p] as its record.
    std::unique_ptr<long[]> counting_;
    NameIndex names_;
};

}  // namespace description
