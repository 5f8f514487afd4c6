// The UI constraints of a block indexed by feature pair, with the features and their
// options by position: built once per block (features + options + constraints) and
// kept as the block's attachment, so a constraint test is one lookup.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "description/attachments.h"
#include "description/packed_description.h"

namespace description {

class ConstraintIndex : public BlockAttachment {
  public:
    explicit ConstraintIndex(const PackedDescription* d);

    // The index of the block; null when it could not be built.
    static const ConstraintIndex* Of(const PackedDescription* d);

    std::uint32_t featureCount() const { return static_cast<std::uint32_t>(features_.size()); }
    const PackedFeature* feature(std::uint32_t position) const {
        return position < features_.size() ? features_[position] : nullptr;
    }
    std::uint32_t optionCount(std::uint32_t feature) const {
        return feature < features_.size() ? firstOption_[feature + 1] - firstOption_[feature] : 0;
    }
    // Whether option `option` of the feature is named "None" or "False" (false when
    // the feature or option does not exist).
    bool noneOrFalse(std::uint32_t feature, std::uint32_t option) const {
        return option < optionCount(feature) && noneOrFalse_[firstOption_[feature] + option];
    }
    // The constraints from feature f1 to feature f2, in table order.
    struct Range {
        const PackedConstraint* begin = nullptr;
        const PackedConstraint* end = nullptr;
    };
    Range constraints(std::uint32_t f1, std::uint32_t f2) const;
    // The features with a constraint towards feature f2, in increasing order.
    struct Sources {
        const std::uint16_t* begin = nullptr;
        const std::uint16_t* end = nullptr;
    };
    Sources sources(std::uint32_t f2) const;

  private:
    std::vector<const PackedFeature*> features_;
    std::vector<std::uint32_t> firstOption_;  // per feature, then the total
    std::vector<bool> noneOrFalse_;
    std::vector<PackedConstraint> sorted_;  // by (feature1, feature2), stable
    std::unordered_map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> pairs_;
    std::vector<std::uint16_t> sources_;      // f1 of each pair, grouped by f2
    std::vector<std::uint32_t> firstSource_;  // per f2, then the total
};

}  // namespace description
