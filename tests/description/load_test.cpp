// Loading a description through the packed file beside the PPD file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "description/load_description.h"
#include "description/queries.h"
#include "description_test_support.h"
#include "platform/files.h"
#include "temp_root.h"

namespace {

using namespace description;
using namespace description_test;
namespace fs = std::filesystem;

class Load : public testing_support::TempRootTest {
  protected:
    fs::path Drive(const std::string& relative) {
        fs::path p = root() / "drive_c" / relative;
        fs::create_directories(p.parent_path());
        return p;
    }
    void Write(const fs::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string ReadBytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Loads and says where the description came from ("packed", "rebuilt" or "none").
    std::string LoadFrom(const std::u16string& path, Block* out = nullptr) {
        LoadSource source = LoadSource::kRebuilt;
        Block b(LoadDescription(path.c_str(), &source));
        if (!b) return "none";
        std::string how = source == LoadSource::kPackedFile ? "packed" : "rebuilt";
        if (out) *out = std::move(b);
        return how;
    }
    std::string model = FixtureText("model-7350.ppd");
};

TEST_F(Load, RebuildsOnceThenUsesThePackedFile) {
    Write(Drive("DRIVERS/MODEL.PPD"), model);
    Block first;
    EXPECT_EQ(LoadFrom(u"C:\\DRIVERS\\MODEL.PPD", &first), "rebuilt");
    ASSERT_TRUE(fs::exists(Drive("DRIVERS/MODEL.BPD")));
    std::string file = ReadBytes(Drive("DRIVERS/MODEL.BPD"));
    EXPECT_EQ(file.size(), first->blockSize);
    Block second;
    EXPECT_EQ(LoadFrom(u"C:\\DRIVERS\\MODEL.PPD", &second), "packed");
    ASSERT_EQ(second->blockSize, first->blockSize);
    EXPECT_EQ(std::memcmp(first.get(), second.get(), first->blockSize), 0);
    EXPECT_EQ(std::u16string(PpdPath(second.get())), u"C:\\DRIVERS\\MODEL.PPD");
    EXPECT_EQ(Str(second.get(), second->nickName), "Corvale PL-7350 (KPDL)");
    EXPECT_NE(Slot(second.get(), kPageSize), nullptr);
}

TEST_F(Load, PackedFilePath) {
    EXPECT_EQ(PackedFilePath(u"C:\\A.B\\FILE.PPD"), u"C:\\A.B\\FILE.BPD");
    EXPECT_EQ(PackedFilePath(u"C:\\A.B\\FILE"), u"C:\\A.B\\FILE.BPD");
    EXPECT_EQ(PackedFilePath(u"FILE"), u"FILE.BPD");
    EXPECT_EQ(PackedFilePath(std::u16string(300, u'x').c_str()), u"");
}

TEST_F(Load, NameCaseAndCopiedFiles) {
    Write(Drive("ONE/MODEL.PPD"), model);
    EXPECT_EQ(LoadFrom(u"C:\\ONE\\model.ppd"), "rebuilt");
    EXPECT_EQ(LoadFrom(u"C:\\ONE\\MODEL.PPD"), "packed");

    // A packed file copied from another folder serves a file of the same name and version.
    Write(Drive("TWO/MODEL.PPD"), model);
    fs::copy_file(Drive("ONE/model.BPD"), Drive("TWO/MODEL.BPD"));
    EXPECT_EQ(LoadFrom(u"C:\\TWO\\MODEL.PPD"), "packed");

    // But not one of another name.
    Write(Drive("TWO/OTHER.PPD"), model);
    fs::copy_file(Drive("ONE/model.BPD"), Drive("TWO/OTHER.BPD"));
    EXPECT_EQ(LoadFrom(u"C:\\TWO\\OTHER.PPD"), "rebuilt");
    EXPECT_EQ(LoadFrom(u"C:\\TWO\\OTHER.PPD"), "packed");
}

TEST_F(Load, StalePackedFiles) {
    fs::path ppd = Drive("D/MODEL.PPD");
    fs::path bpd = Drive("D/MODEL.BPD");
    Write(ppd, model);
    Block block;
    ASSERT_EQ(LoadFrom(u"C:\\D\\MODEL.PPD", &block), "rebuilt");
    const std::string good = ReadBytes(bpd);

    auto patched = [&](std::size_t at, std::uint32_t value) {
        std::string b = good;
        std::memcpy(&b[at], &value, 4);
        return b;
    };
    const std::pair<const char*, std::string> cases[] = {
        {"344 bytes", good.substr(0, 344)},
        {"short", good.substr(0, good.size() - 4)},
        {"size field", patched(0, static_cast<std::uint32_t>(good.size() + 4))},
        {"other version", patched(196, 321)},
        {"format", patched(12, (good[14] & 0xFF) << 16 | ((good[15] & 0xFF) << 24) | 2)},
        {"feature loop", patched(block->features, block->features)},
        {"empty", ""},
        // Consistent, but larger than any block this PPD file could give: not read.
        {"padded past the PPD",
         [&] {
             std::string b = good + std::string(16 * model.size() + (64 << 10), '\0');
             const auto size = static_cast<std::uint32_t>(b.size());
             std::memcpy(&b[0], &size, 4);
             return b;
         }()},
    };
    for (const auto& [name, bytes] : cases) {
        Write(bpd, bytes);
        EXPECT_EQ(LoadFrom(u"C:\\D\\MODEL.PPD"), "rebuilt") << name;
        EXPECT_EQ(ReadBytes(bpd), good) << name;
    }
    // As large as a block of this PPD file can be (beyond what the version test read of
    // it): used.
    {
        std::string b = good + std::string(16 * model.size() + (64 << 10) - good.size(), '\0');
        const auto size = static_cast<std::uint32_t>(b.size());
        std::memcpy(&b[0], &size, 4);
        Write(bpd, b);
        EXPECT_EQ(LoadFrom(u"C:\\D\\MODEL.PPD"), "packed");
        Write(bpd, good);
    }
    // A newer PPD file version makes the packed file stale.
    std::string newer = model;
    newer.replace(newer.find("1.2501"), 6, "1.2600");
    Write(ppd, newer);
    EXPECT_EQ(LoadFrom(u"C:\\D\\MODEL.PPD"), "rebuilt");
    EXPECT_EQ(LoadFrom(u"C:\\D\\MODEL.PPD"), "packed");
}

TEST_F(Load, PackedFilesOfEverySizeInTurn) {
    // One process reads packed files larger, much smaller and the same size as the one
    // before: each is read whole and gives the block its PPD file packs into.
    std::string extra;
    for (int i = 0; i < 400; ++i)
        extra += "*Extra Choice" + std::to_string(i) + "/Choice " + std::to_string(i) + ": \"" +
                 std::string(40, 'x') + "\"\n";
    const std::string big = model + "*OpenUI *Extra: PickOne\n" + extra + "*CloseUI: *Extra\n";
    Write(Drive("S/SMALL.PPD"), model);
    Write(Drive("S/BIG.PPD"), big);
    Block small, large;
    ASSERT_EQ(LoadFrom(u"C:\\S\\SMALL.PPD", &small), "rebuilt");
    ASSERT_EQ(LoadFrom(u"C:\\S\\BIG.PPD", &large), "rebuilt");
    ASSERT_GT(large->blockSize, 2 * small->blockSize);
    for (const char* which : {"big", "small", "big", "big", "small", "small"}) {
        const bool isBig = std::string(which) == "big";
        Block b;
        EXPECT_EQ(LoadFrom(isBig ? u"C:\\S\\BIG.PPD" : u"C:\\S\\SMALL.PPD", &b), "packed") << which;
        const Block& expected = isBig ? large : small;
        ASSERT_EQ(b->blockSize, expected->blockSize) << which;
        EXPECT_EQ(std::memcmp(b.get(), expected.get(), b->blockSize), 0) << which;
    }
}

TEST_F(Load, FilesWithoutVersionAreReadEveryTime) {
    Write(Drive("V/PLAIN.PPD"), "*NickName: \"No version\"\n*PageSize A4: \"a\"\n");
    EXPECT_EQ(LoadFrom(u"C:\\V\\PLAIN.PPD"), "rebuilt");
    EXPECT_EQ(LoadFrom(u"C:\\V\\PLAIN.PPD"), "rebuilt");
    Write(Drive("V/ZERO.PPD"), "*FileVersion: \"0\"\n*PageSize A4: \"a\"\n");
    EXPECT_EQ(LoadFrom(u"C:\\V\\ZERO.PPD"), "rebuilt");
    EXPECT_EQ(LoadFrom(u"C:\\V\\ZERO.PPD"), "rebuilt");
    // The first FileVersion anywhere counts, also in a comment.
    Write(Drive("V/COMMENT.PPD"), "*% FileVersion \"2.5\"\n*FileVersion: \"9\"\n");
    EXPECT_EQ(LoadFrom(u"C:\\V\\COMMENT.PPD"), "rebuilt");
    EXPECT_EQ(LoadFrom(u"C:\\V\\COMMENT.PPD"), "rebuilt");  // stored 9, text says 2.5
}

TEST_F(Load, TheVersionTestReadsOnlyAsFarAsItNeeds) {
    // Comment lines fill the text up to `at`, where the version statement starts;
    // `tail` more filler follows it. Reads take 4096 bytes, then 8192, 16384, ...
    auto text = [](std::size_t at, const std::string& statement, std::size_t tail) {
        std::string t;
        while (at - t.size() >= 42)
            t += "*% " + std::string(35, 'f') + "\n";
        t += "*%" + std::string(at - t.size() - 3, 'g') + "\n";
        return t + statement + std::string(tail, 'h');
    };
    constexpr std::size_t kWhole = SIZE_MAX;
    const std::string version = "*FileVersion: \"2.5\"\n";
    const std::string longQuote = "*FileVersion: \"3.25 " + std::string(9000, 'q') + "\"\n";
    struct Case {
        const char* name;
        std::string bytes;
        Fixed expected;
        std::size_t readUpTo;  // how far the file is read, if it is that long
    } cases[] = {
        {"near the top", text(200, version, 50000), 2 * 256 + 128, 4096},
        {"key cut by the first read", text(4090, version, 50000), 2 * 256 + 128, 4096 + 8192},
        {"quotes after the first read", text(4080, version, 50000), 2 * 256 + 128, 4096 + 8192},
        {"closing quote three reads on", text(4000, longQuote, 50000), 3 * 256 + 64,
         4096 + 8192 + 16384},
        {"only at the end", text(70000, version, 0), 2 * 256 + 128, kWhole},
        {"none", text(30000, "*NickName: \"x\"\n", 0), 0, kWhole},
        {"short file", version, 2 * 256 + 128, 4096},
        {"empty", "", 0, 4096},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = Drive("V/VERSION.PPD");
        Write(file, c.bytes);
        ASSERT_EQ(FileVersionOfText(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                    c.bytes.size()),
                  c.expected);
        HANDLE h = CreateFileW(u"C:\\V\\VERSION.PPD", GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        std::optional<Fixed> read = FileVersionOfFile(h);
        DWORD position = SetFilePointer(h, 0, nullptr, FILE_CURRENT);
        CloseHandle(h);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, c.expected);
        EXPECT_EQ(position, std::min(c.readUpTo, c.bytes.size()));
    }
}

TEST_F(Load, UnreadableFiles) {
    EXPECT_EQ(LoadFrom(u"C:\\NONE\\MISSING.PPD"), "none");
    Write(Drive("R/REFUSED.PPD"), "*PageSize " + std::string(41, 'k') + ": \"x\"\n");
    EXPECT_EQ(LoadFrom(u"C:\\R\\REFUSED.PPD"), "none");
    EXPECT_FALSE(fs::exists(Drive("R/REFUSED.BPD")));
    EXPECT_EQ(
        FileVersionOfText(reinterpret_cast<const unsigned char*>("FileVersion: \"4.05\""), 19),
        4 * 256 + 13);
}

}  // namespace
