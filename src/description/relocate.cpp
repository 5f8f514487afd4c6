// Relocation checks the whole block before anyone reads it: every offset inside
// the block and past the header, every record whole, every string terminated
// inside the block, every list finite (offsets strictly increasing, as the packer
// writes them), the feature groups consistent with their counts, the option
// records of the size their feature calls for, and the two tables' sizes. Offsets
// beyond blockSize are read as absent. Only then are the slots filled.
#include <cstring>

#include "description/packed_description.h"

namespace description {
namespace {

class Checker {
  public:
    explicit Checker(PackedDescription* block)
        : base_(reinterpret_cast<unsigned char*>(block)), size_(block->blockSize) {
        // A string is terminated inside the block exactly when it starts at or before
        // the block's last NUL: one search from the end answers for every string.
        for (std::size_t i = size_; i > 0; --i) {
            if (base_[i - 1] == 0) {
                stringsEnd_ = static_cast<std::uint32_t>(i);
                break;
            }
        }
    }

    // An offset beyond the block reads as absent.
    std::uint32_t Clip(std::uint32_t offset) const { return offset > size_ ? 0 : offset; }

    bool Record(std::uint32_t offset, std::size_t bytes) const {
        return offset >= sizeof(PackedDescription) && offset % 4 == 0 && offset <= size_ &&
               bytes <= size_ - offset;
    }
    bool String(std::uint32_t offset) const {
        return offset >= sizeof(PackedDescription) && offset < stringsEnd_;
    }
    bool WideString(std::uint32_t offset) const {
        if (offset != sizeof(PackedDescription)) return false;
        for (std::size_t i = offset; i + 1 < size_; i += 2)
            if (base_[i] == 0 && base_[i + 1] == 0) return true;
        return false;
    }

  private:
    unsigned char* base_;
    std::uint32_t size_;
    std::uint32_t stringsEnd_ = 0;  // one past the block's last NUL; 0 without one
};

// Clips an optional string field and checks it; absent strings are allowed.
#define CHECK_OPTIONAL_STRING(record, field)            \
    do {                                                \
        std::uint32_t v_ = check.Clip((record)->field); \
        if (v_ != 0 && !check.String(v_)) return false; \
        (record)->field = v_;                           \
    } while (0)
// An offset clipped to 0 fails here, because String refuses offsets inside the header. Like the
// optional form, it returns from the enclosing function and expects a variable named check there.
#define CHECK_REQUIRED_STRING(record, field)            \
    do {                                                \
        std::uint32_t v_ = check.Clip((record)->field); \
        if (!check.String(v_)) return false;            \
        (record)->field = v_;                           \
    } while (0)

// One option record of the size its feature calls for.
template <std::uint32_t Size>
bool CheckOption(const Checker& check, unsigned char* base, std::uint32_t at) {
    if (!check.Record(at, Size)) return false;
    auto* o = reinterpret_cast<PackedOption*>(base + at);
    CHECK_REQUIRED_STRING(o, name);
    CHECK_OPTIONAL_STRING(o, translation);
    if constexpr (Size == kPageSizeOptionSize) {
        auto* r = reinterpret_cast<PackedPageSizeOption*>(o);
        CHECK_OPTIONAL_STRING(r, invocation);
        CHECK_OPTIONAL_STRING(r, landscapeInvocation);
        CHECK_OPTIONAL_STRING(r, regionInvocation);
    } else if constexpr (Size == kResolutionOptionSize) {
        auto* r = reinterpret_cast<PackedResolutionOption*>(o);
        CHECK_OPTIONAL_STRING(r, resolutionInvocation);
        CHECK_OPTIONAL_STRING(r, jclInvocation);
        CHECK_OPTIONAL_STRING(r, setInvocation);
    } else {
        auto* r = reinterpret_cast<PackedPlainOption*>(o);
        CHECK_OPTIONAL_STRING(r, invocation);
    }
    return true;
}

// A feature's option list, made for one record size so that the loop tests no size.
template <std::uint32_t Size>
bool CheckOptionList(const Checker& check, unsigned char* base, std::uint32_t first) {
    std::uint32_t previous = 0;
    for (std::uint32_t o = first; o != 0;) {
        if (o <= previous || !CheckOption<Size>(check, base, o)) return false;
        auto* option = reinterpret_cast<PackedOption*>(base + o);
        option->next = check.Clip(option->next);
        previous = o;
        o = option->next;
    }
    return true;
}

bool CheckOptions(const Checker& check, unsigned char* base, std::uint32_t first,
                  std::uint32_t optionSize) {
    switch (optionSize) {
        case kPageSizeOptionSize:
            return CheckOptionList<kPageSizeOptionSize>(check, base, first);
        case kResolutionOptionSize:
            return CheckOptionList<kResolutionOptionSize>(check, base, first);
        case kSlotOptionSize:  // also the size of memory options
            static_assert(kSlotOptionSize == kMemoryOptionSize);
            return CheckOptionList<kSlotOptionSize>(check, base, first);
        case kPlainOptionSize:
            return CheckOptionList<kPlainOptionSize>(check, base, first);
        default:
            return false;  // no feature calls for another size
    }
}

// An offset of 0 means the table is absent, which is allowed.
bool CheckTable(const Checker& check, unsigned char* base, std::uint32_t at,
                std::uint16_t entrySize) {
    if (at == 0) return true;
    // The head must be whole before its count can be read; the last test then covers the head and
    // all entries together.
    if (!check.Record(at, sizeof(PackedTableHead))) return false;
    auto* head = reinterpret_cast<PackedTableHead*>(base + at);
    // Entries are addressed as an array of the expected structure, so a table with another entry
    // size is refused.
    if (head->entrySize != entrySize) return false;
    return check.Record(at, sizeof(PackedTableHead) + std::size_t{head->count} * entrySize);
}

bool CheckBlock(PackedDescription* d) {
    auto* base = reinterpret_cast<unsigned char*>(d);
    Checker check(d);
    if (!check.WideString(d->ppdPath)) return false;
        // The header's string fields, as its field list names them; the lists and tables
        // are checked below, where they are walked.
#define CHECK_HEADER_kText(field) CHECK_OPTIONAL_STRING(d, field);
#define CHECK_HEADER_kWideText(field)
#define CHECK_HEADER_kNumber(field)
#define CHECK_HEADER_kList(field)
#define CHECK_HEADER_kSlots(field)
#define CHECK_HEADER_kReserved(field)
#define CHECK_HEADER_FIELD(field, offset, what) CHECK_HEADER_##what(field)
    PPDUI_PACKED_HEADER_FIELDS(CHECK_HEADER_FIELD)
#undef CHECK_HEADER_FIELD
#undef CHECK_HEADER_kText
#undef CHECK_HEADER_kWideText
#undef CHECK_HEADER_kNumber
#undef CHECK_HEADER_kList
#undef CHECK_HEADER_kSlots
#undef CHECK_HEADER_kReserved

    d->orderDependencies = check.Clip(d->orderDependencies);
    d->uiConstraints = check.Clip(d->uiConstraints);
    if (!CheckTable(check, base, d->orderDependencies, sizeof(PackedOrderDependency))) return false;
    if (!CheckTable(check, base, d->uiConstraints, sizeof(PackedConstraint))) return false;

    // A feature list that starts beyond the block is an empty list.
    d->features = check.Clip(d->features);
    if (d->features == 0) d->documentFeatureCount = d->installableFeatureCount = 0;
    std::size_t featureCount = 0;
    std::uint32_t previous = 0;
    for (std::uint32_t at = d->features; at != 0;) {
        if (at <= previous || !check.Record(at, sizeof(PackedFeature))) return false;
        auto* f = reinterpret_cast<PackedFeature*>(base + at);
        CHECK_REQUIRED_STRING(f, name);
        CHECK_OPTIONAL_STRING(f, translation);
        if (f->index > kGenericFeature || f->optionSize != OptionSizeForIndex(f->index))
            return false;
        bool installable = featureCount >= d->documentFeatureCount;
        if ((f->installable != 0) != installable) return false;
        f->options = check.Clip(f->options);
        if (!CheckOptions(check, base, f->options, f->optionSize)) return false;
        f->next = check.Clip(f->next);
        previous = at;
        at = f->next;
        ++featureCount;
    }
    if (featureCount != std::size_t{d->documentFeatureCount} + d->installableFeatureCount)
        return false;

    d->fonts = check.Clip(d->fonts);
    previous = 0;
    for (std::uint32_t at = d->fonts; at != 0;) {
        if (at <= previous || !check.Record(at, sizeof(PackedFont))) return false;
        auto* f = reinterpret_cast<PackedFont*>(base + at);
        CHECK_REQUIRED_STRING(f, name);
        CHECK_OPTIONAL_STRING(f, value);
        f->next = check.Clip(f->next);
        previous = at;
        at = f->next;
    }
    return true;
}

#undef CHECK_OPTIONAL_STRING
#undef CHECK_REQUIRED_STRING

}  // namespace

bool RelocateDescription(PackedDescription* d) {
    // The block must be large enough for a header before CheckBlock reads the header's fields.
    if (!d || d->blockSize < sizeof(PackedDescription)) return false;
    if (!CheckBlock(d)) return false;
    // Slot values that came with the block are dropped, and a slot no feature fills stays 0.
    std::memset(d->slots, 0, sizeof d->slots);
    auto* base = reinterpret_cast<unsigned char*>(d);
    for (std::uint32_t at = d->features; at != 0;) {
        auto* f = reinterpret_cast<PackedFeature*>(base + at);
        // A slot holds an offset from the start of the block, not a pointer. Features with higher
        // indexes get no slot, and if two share an index the later one is kept.
        if (f->index < kPredefinedCount) d->slots[f->index] = at;
        at = f->next;
    }
    return true;
}

}  // namespace description
