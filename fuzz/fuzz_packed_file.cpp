// LoadDescription with arbitrary bytes as the packed file beside a fixed PPD file:
// the description always loads (from the packed file when it is accepted, else
// rebuilt), and every list, string and table of it can be read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "description/load_description.h"
#include "description/queries.h"
#include "platform/machine.h"

using namespace description;
namespace fs = std::filesystem;

namespace {

struct Setup {
    fs::path folder;
    fs::path packed;
    std::u16string ppdPath;

    Setup() {
        folder = fs::temp_directory_path() / ("ppdui-fuzz-bpd-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        ppdui::SetMachineRoot((folder / "root").string());
        fs::copy_file(fs::path(PPDUI_FIXTURES) / "ppd" / "model-7350.ppd", folder / "MODEL.PPD",
                      fs::copy_options::overwrite_existing);
        packed = folder / "MODEL.BPD";
        ppdPath = ppdui::PlatformPathOf((folder / "MODEL.PPD").string());
    }
};

std::size_t Walk(const PackedDescription* d) {
    std::size_t sum = 0;
    for (const PackedFeature* f = FirstFeature(d); f; f = NextFeature(d, f)) {
        for (const char* p = Text(d, f->name); *p; ++p)
            sum += static_cast<unsigned char>(*p);
        for (const PackedOption* o = FirstOption(d, f); o; o = NextOption(d, o)) {
            if (const char* t = Text(d, o->translation)) sum += std::char_traits<char>::length(t);
            sum += OptionAs<PackedPlainOption>(o)->invocation;
        }
    }
    for (const PackedFont* f = FirstFont(d); f; f = NextFont(d, f))
        sum += f->fontNumber;
    static std::uint8_t documents[65536];
    static std::uint8_t installables[65536];
    DocumentDefaults(d, documents);
    InstallableDefaults(d, installables);
    for (std::uint32_t o = 0; o < 4; ++o)
        sum += ConstraintConflict(d, installables, documents, 3, o);
    sum += DefaultBin(d) + DefaultResolution(d) + SleepModeValue(d, 2);
    for (int slot = 0; slot < kPredefinedCount; ++slot)
        sum += DefaultNumber(d, slot);
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    {
        std::ofstream out(setup.packed, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    PackedDescription* d = LoadDescription(setup.ppdPath.c_str());
    if (!d) std::abort();  // the PPD file is always there to rebuild from
    std::size_t sum = Walk(d);
    FreeDescription(d);
    return sum == 1 ? 1 : 0;
}
