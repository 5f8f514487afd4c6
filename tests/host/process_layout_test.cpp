// What a host process holds: the host carries the platform and the C++ runtime in
// itself, and the modules it loads link neither, so a process has one copy of each (a
// module that needed the platform library would bring a second platform into the
// host's process, with its own handles and window system).
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Bytes [at, at + size) of a file, or nothing when the file is shorter.
std::optional<std::vector<char>> ReadAt(std::ifstream& in, std::uint64_t fileSize, std::uint64_t at,
                                        std::uint64_t size) {
    if (at > fileSize || size > fileSize - at) return std::nullopt;
    std::vector<char> bytes(size);
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

// The shared libraries an ELF file names as needed, read with every length checked
// (the headers, the dynamic section and its strings only); nothing when the file
// cannot be read as a 64-bit ELF file with a dynamic section.
std::optional<std::vector<std::string>> NeededLibraries(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const auto fileSize = static_cast<std::uint64_t>(in.tellg());
    const auto head = ReadAt(in, fileSize, 0, sizeof(Elf64_Ehdr));
    if (!head) return std::nullopt;
    Elf64_Ehdr header{};
    std::memcpy(&header, head->data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr))
        return std::nullopt;
    const auto table =
        ReadAt(in, fileSize, header.e_shoff, std::uint64_t{header.e_shnum} * sizeof(Elf64_Shdr));
    if (!table) return std::nullopt;
    auto section = [&](unsigned i, Elf64_Shdr& out) {
        if (i >= header.e_shnum) return false;
        std::memcpy(&out, table->data() + std::size_t{i} * sizeof(Elf64_Shdr), sizeof out);
        return true;
    };
    for (unsigned i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr dynamic{}, strings{};
        if (!section(i, dynamic) || dynamic.sh_type != SHT_DYNAMIC) continue;
        if (!section(dynamic.sh_link, strings)) return std::nullopt;
        const auto entries = ReadAt(in, fileSize, dynamic.sh_offset, dynamic.sh_size);
        const auto text = ReadAt(in, fileSize, strings.sh_offset, strings.sh_size);
        if (!entries || !text) return std::nullopt;
        std::vector<std::string> needed;
        for (std::size_t at = 0; at + sizeof(Elf64_Dyn) <= entries->size();
             at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry{};
            std::memcpy(&entry, entries->data() + at, sizeof entry);
            if (entry.d_tag == DT_NULL) break;
            if (entry.d_tag != DT_NEEDED || entry.d_un.d_val >= text->size()) continue;
            const char* name = text->data() + entry.d_un.d_val;
            needed.emplace_back(name, strnlen(name, text->size() - entry.d_un.d_val));
        }
        return needed;
    }
    return std::nullopt;
}

bool Needs(const std::vector<std::string>& needed, const std::string& prefix) {
    return std::any_of(needed.begin(), needed.end(),
                       [&](const std::string& n) { return n.starts_with(prefix); });
}

TEST(ProcessLayout, TheHostAndItsModulesHoldOneCopyOfThePlatformAndTheRuntime) {
    const std::string dir = PPDUI_BINARY_DIR;
    const auto host = NeededLibraries(dir + "/bin/ppdui");
    ASSERT_TRUE(host) << "not a readable dynamic ELF file: bin/ppdui";
#ifdef PPDUI_HOST_CARRIES_PLATFORM
    const bool carried = true;
#else
    const bool carried = false;
#endif
    // The host: the platform and the C++ runtime in itself, or both shared; SQLite is
    // the platform's own either way.
    for (const char* library : {"libppdui_platform.so", "libstdc++.so"})
        EXPECT_EQ(Needs(*host, library), !carried) << "bin/ppdui and " << library;
    EXPECT_FALSE(Needs(*host, "libsqlite3.so"));
    // The modules the host loads (the driver's module, its print processor).
    for (const char* module : {"/lib/PPDUI.DLL", "/lib/KVPP2KA.DLL"}) {
        const auto needed = NeededLibraries(dir + module);
        ASSERT_TRUE(needed) << "not a readable dynamic ELF file: " << module;
        EXPECT_EQ(Needs(*needed, "libppdui_platform.so"), !carried) << module;
        EXPECT_EQ(Needs(*needed, "libstdc++.so"), !carried) << module;
    }
}

}  // namespace
