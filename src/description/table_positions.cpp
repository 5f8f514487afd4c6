#include "description/table_positions.h"

#include <new>

#include "description/packed_description.h"

namespace description {
namespace {

// The name hash and the length of a NUL-terminated name, in one pass.
std::uint32_t HashAndLength(const char* name, std::size_t* length) {
    std::uint32_t h = 0;
    std::size_t n = 0;
    for (; name[n]; ++n)
        h = (h << 1) ^ static_cast<unsigned char>(name[n]);
    *length = n;
    return h;
}

}  // namespace

bool TablePositions::EnterFeatures() {
    featuresEntered_ = true;
    std::size_t features = 0;
    std::size_t mostOptions = 0;
    for (const ParsedFeature* f = d_.features; f; f = f->next) {
        ++features;
        std::size_t options = 0;
        for (const ParsedOption* o = f->options; o; o = o->next)
            ++options;
        if (options > mostOptions) mostOptions = options;
    }
    entries_.reset(new (std::nothrow) Entry[features ? features : 1]);
    counting_.reset(new (std::nothrow) long[mostOptions ? mostOptions : 1]);
    if (!entries_ || !counting_) return false;
    for (std::size_t p = 0; p < mostOptions; ++p)
        counting_[p] = static_cast<long>(p);
    std::size_t i = 0;
    for (const ParsedFeature* f = d_.features; f; f = f->next, ++i) {
        Entry& e = entries_[i];
        e = {f, false};
        // The first feature of a name is the one found.
        std::size_t length = 0;
        std::uint32_t hash = HashAndLength(f->name, &length);
        if (!names_.Add(nullptr, f->name, length, hash, &e)) return false;
    }
    return true;
}

bool TablePositions::EnterOptions(Entry& e) {
    e.optionsEntered = true;
    long p = 0;
    for (const ParsedOption* o = e.feature->options; o; o = o->next, ++p) {
        std::size_t length = 0;
        std::uint32_t hash = HashAndLength(o->name, &length);
        // The first option of a name is the one found.
        if (!names_.Add(&e, o->name, length, hash, &counting_[p])) return false;
    }
    return true;
}

bool TablePositions::Find(const char* feature, const char* option, std::int16_t* fpos,
                          std::int16_t* opos) {
    *fpos = -1;
    // An entry that names no option keeps 255 there even when its feature is
    // missing: only the feature position marks the entry void.
    *opos = option ? -1 : kNoOptionPosition;
    if (!featuresEntered_ && !EnterFeatures()) return false;
    std::size_t length = 0;
    std::uint32_t hash = HashAndLength(feature, &length);
    auto* e = static_cast<Entry*>(names_.Find(nullptr, feature, length, hash));
    if (!e) return true;
    std::size_t position = static_cast<std::size_t>(e - entries_.get());
    if (position > 32767) return true;
    *fpos = static_cast<std::int16_t>(position);
    if (!option) return true;
    if (!e->optionsEntered && !EnterOptions(*e)) return false;
    hash = HashAndLength(option, &length);
    auto* number = static_cast<const long*>(names_.Find(e, option, length, hash));
    if (number && *number <= 32767) *opos = static_cast<std::int16_t>(*number);
    return true;
}

}  // namespace description
