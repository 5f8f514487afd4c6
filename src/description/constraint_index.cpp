#include "description/constraint_index.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace description {
namespace {

std::uint32_t PairKey(std::uint32_t f1, std::uint32_t f2) {
    return (f1 << 16) | f2;
}

bool NamedNoneOrFalse(const PackedDescription* d, const PackedOption* o) {
    const char* name = Text(d, o->name);
    return name && (std::strcmp(name, "None") == 0 || std::strcmp(name, "False") == 0);
}

BlockAttachment* MakeIndex(const PackedDescription* d) {
    return new (std::nothrow) ConstraintIndex(d);
}

}  // namespace

ConstraintIndex::ConstraintIndex(const PackedDescription* d) {
    firstOption_.push_back(0);
    for (const PackedFeature* f = FirstFeature(d); f; f = NextFeature(d, f)) {
        features_.push_back(f);
        for (const PackedOption* o = FirstOption(d, f); o; o = NextOption(d, o))
            noneOrFalse_.push_back(NamedNoneOrFalse(d, o));
        firstOption_.push_back(static_cast<std::uint32_t>(noneOrFalse_.size()));
    }
    const PackedTableHead* table = ConstraintTable(d);
    if (!table) return;
    sorted_.reserve(table->count);
    for (std::size_t i = 0; i < table->count; ++i) {
        const auto* e = TableEntry<PackedConstraint>(table, i);
        if (e->feature1 >= 0 && e->feature2 >= 0) sorted_.push_back(*e);
    }
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const PackedConstraint& a, const PackedConstraint& b) {
                         return PairKey(static_cast<std::uint32_t>(a.feature1),
                                        static_cast<std::uint32_t>(a.feature2)) <
                                PairKey(static_cast<std::uint32_t>(b.feature1),
                                        static_cast<std::uint32_t>(b.feature2));
                     });
    for (std::uint32_t i = 0; i < sorted_.size();) {
        const std::uint32_t key = PairKey(static_cast<std::uint32_t>(sorted_[i].feature1),
                                          static_cast<std::uint32_t>(sorted_[i].feature2));
        std::uint32_t end = i + 1;
        while (end < sorted_.size() &&
               PairKey(static_cast<std::uint32_t>(sorted_[end].feature1),
                       static_cast<std::uint32_t>(sorted_[end].feature2)) == key)
            ++end;
        pairs_.emplace(key, std::make_pair(i, end));
        i = end;
    }
    // The pairs again, grouped by their second feature (a counting sort keeps the
    // first features in increasing order).
    std::uint32_t highest = 0;
    for (const auto& [key, range] : pairs_)
        highest = std::max(highest, key & 0xFFFF);
    firstSource_.assign(highest + 2, 0);
    for (const auto& [key, range] : pairs_)
        ++firstSource_[(key & 0xFFFF) + 1];
    for (std::size_t f = 1; f < firstSource_.size(); ++f)
        firstSource_[f] += firstSource_[f - 1];
    sources_.resize(pairs_.size());
    std::vector<std::uint32_t> next(firstSource_.begin(), firstSource_.end() - 1);
    for (std::uint32_t i = 0; i < sorted_.size();) {
        const std::uint32_t f1 = static_cast<std::uint32_t>(sorted_[i].feature1);
        const std::uint32_t f2 = static_cast<std::uint32_t>(sorted_[i].feature2);
        sources_[next[f2]++] = static_cast<std::uint16_t>(f1);
        i = pairs_.find(PairKey(f1, f2))->second.second;
    }
}

ConstraintIndex::Sources ConstraintIndex::sources(std::uint32_t f2) const {
    if (f2 + 1 >= firstSource_.size()) return {};
    return {sources_.data() + firstSource_[f2], sources_.data() + firstSource_[f2 + 1]};
}

const ConstraintIndex* ConstraintIndex::Of(const PackedDescription* d) {
    return static_cast<const ConstraintIndex*>(
        Attachment(d, AttachmentSlot::kConstraintIndex, MakeIndex));
}

ConstraintIndex::Range ConstraintIndex::constraints(std::uint32_t f1, std::uint32_t f2) const {
    // Table entries hold 16-bit, non-negative feature numbers.
    if (f1 > 0x7FFF || f2 > 0x7FFF || pairs_.empty()) return {};
    auto found = pairs_.find(PairKey(f1, f2));
    if (found == pairs_.end()) return {};
    return {sorted_.data() + found->second.first, sorted_.data() + found->second.second};
}

}  // namespace description
