// The PPD reader on arbitrary bytes: a read either fails or gives a description
// whose packed block relocation accepts and whose queries can all be answered.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "description/packed_description.h"
#include "description/queries.h"
#include "description/reader.h"

using namespace description;

// Longer inputs are cut: a description's rules all show in a file of this size, and
// reading megabytes would only slow the search.
constexpr std::size_t kMaxInput = 32768;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) size = kMaxInput;
    PrinterDescription* read = ReadPpdBytes(data, size, u"C:\\FUZZ\\FUZZ.PPD");
    if (!read) return 0;
    PackedDescription* d = PackDescription(read);
    if (!d) return 0;
    if (!RelocateDescription(d)) std::abort();  // the packer's own blocks always relocate
    std::uint8_t documents[65536];
    std::uint8_t installables[65536];
    DocumentDefaults(d, documents);
    InstallableDefaults(d, installables);
    std::size_t sum = 0;
    for (const PackedFeature* f = FirstFeature(d); f; f = NextFeature(d, f)) {
        sum += OptionCount(d, f);
        if (!f->installable)
            sum += ConstraintConflict(d, installables, documents, f->groupPosition, 0);
    }
    sum += DefaultBin(d) + DefaultResolution(d) + SleepModeValue(d, 2);
    for (int slot = 0; slot < kPredefinedCount; ++slot)
        sum += DefaultNumber(d, slot);
    FreeDescription(d);
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
