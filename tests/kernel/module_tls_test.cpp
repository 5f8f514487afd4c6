// The driver module keeps no thread-local data: a module that is loaded and unloaded
// again and again must leave no per-thread blocks behind (the leak checker's record
// of them goes stale after an unload and it then scans freed or bogus ranges).
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The program header types of an ELF file, read with every length checked.
std::vector<Elf64_Word> SegmentTypes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::vector<Elf64_Word> types;
    Elf64_Ehdr header{};
    if (bytes.size() < sizeof header) return types;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr))
        return types;
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        const std::size_t at = header.e_phoff + i * sizeof(Elf64_Phdr);
        if (at + sizeof(Elf64_Phdr) > bytes.size()) break;
        Elf64_Phdr segment{};
        std::memcpy(&segment, bytes.data() + at, sizeof segment);
        types.push_back(segment.p_type);
    }
    return types;
}

TEST(DriverModule, KeepsNoThreadLocalData) {
    const std::string module = std::string(PPDUI_BINARY_DIR) + "/lib/PPDUI.DLL";
    const std::vector<Elf64_Word> types = SegmentTypes(module);
    ASSERT_FALSE(types.empty()) << "not a readable 64-bit ELF file: " << module;
    for (Elf64_Word type : types)
        EXPECT_NE(type, static_cast<Elf64_Word>(PT_TLS)) << module;
}

}  // namespace
