// Reading a PPD file through the platform's file calls into the buffer the process
// keeps: the same description as from the file's bytes, whatever was read before.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "description/file_access.h"
#include "description/whole_file.h"
#include "description_test_support.h"
#include "temp_root.h"

namespace {

using namespace description;
using namespace description_test;
namespace fs = std::filesystem;

class ReadFile : public testing_support::TempRootTest {
  protected:
    // Writes the file the platform path C:\DRIVERS\<name> names.
    void Write(const std::string& name, const std::string& bytes) {
        fs::path p = root() / "drive_c" / "DRIVERS" / name;
        fs::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // Reads C:\DRIVERS\TEST.PPD, the path the test support records, and packs it.
    Block ReadThroughFile() {
        PrinterDescription* d = ReadPpdFile(u"C:\\DRIVERS\\TEST.PPD");
        return d ? Block(PackDescription(d)) : nullptr;
    }
    static bool SameBlock(const Block& a, const Block& b) {
        return a && b && a->blockSize == b->blockSize &&
               std::memcmp(a.get(), b.get(), a->blockSize) == 0;
    }
};

TEST_F(ReadFile, SameDescriptionAsTheBytesWhateverWasReadBefore) {
    const std::string model = FixtureText("model-7350.ppd");
    ASSERT_GT(model.size(), 1000u);
    // A short file after a long one must not see the long one's bytes behind its own.
    const std::string texts[] = {model, "*NickName: \"Short\"\n*PageSize A4: \"a4\"\n",
                                 "*NickName: \"Unfinished", model};
    for (const std::string& text : texts) {
        Write("TEST.PPD", text);
        Block fromFile = ReadThroughFile();
        Block fromBytes = PackOnly(text);
        ASSERT_TRUE(fromFile) << text.substr(0, 20);
        EXPECT_TRUE(SameBlock(fromFile, fromBytes)) << text.substr(0, 20);
    }
}

TEST_F(ReadFile, ReadsWhileAnotherReadHoldsTheKeptBuffer) {
    const std::string model = FixtureText("model-7350.ppd");
    Write("TEST.PPD", model);
    Write("OTHER.PPD", "*NickName: \"Other\"\n");
    FileHandle other(OpenForReading(u"C:\\DRIVERS\\OTHER.PPD"));
    ASSERT_TRUE(other.valid());
    WholeFile held(other.get());
    ASSERT_NE(held.data(), nullptr);

    EXPECT_TRUE(SameBlock(ReadThroughFile(), PackOnly(model)));
    // The held bytes are untouched by the read in between.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(held.data()), held.size()),
              "*NickName: \"Other\"\n");
}

TEST_F(ReadFile, EmptyAndMissingFilesGiveNothing) {
    Write("TEST.PPD", "");
    EXPECT_EQ(ReadPpdFile(u"C:\\DRIVERS\\TEST.PPD"), nullptr);
    EXPECT_EQ(ReadPpdFile(u"C:\\DRIVERS\\MISSING.PPD"), nullptr);
}

}  // namespace
