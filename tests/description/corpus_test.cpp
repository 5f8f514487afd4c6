// Every real maker's file of the corpus: read or refused cleanly, packed blocks
// that survive a round trip through a file, and page sizes, input slots and
// default resolution that agree with the peer PPD reader (libcups) wherever the
// rules of this reader do not decide otherwise.
#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "description/load_description.h"
#include "description/queries.h"
#include "description/text_forms.h"
#include "description_test_support.h"
#include "temp_root.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

using namespace description;
using namespace description_test;
namespace fs = std::filesystem;

std::vector<fs::path> CorpusFiles() {
    std::vector<fs::path> files;
    fs::path root(PPDUI_CORPUS);
    if (const char* other = std::getenv("PPDUI_CORPUS"); other && !fs::exists(root)) root = other;
    if (!fs::exists(root)) return files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() != ".md") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Fixed ToFixed(float points) {
    return points < 0 ? 0 : static_cast<Fixed>(std::lround(points * 256.0));
}

// True when the file gives this option only in statements that this reader drops:
// a translation with bytes outside ASCII ends the translation before the colon.
bool OnlyInDroppedStatements(const std::string& text, const std::string& keyword,
                             const std::string& option) {
    std::string head = "*" + keyword + " " + option + "/";
    for (std::size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
        std::size_t colon = text.find(':', at);
        std::size_t lineEnd = text.find_first_of("\r\n", at);
        bool dropped = false;
        for (std::size_t i = at + head.size(); i < std::min(colon, lineEnd); ++i)
            if (static_cast<unsigned char>(text[i]) >= 0x80) dropped = true;
        if (!dropped) return false;
    }
    return true;
}

struct Tally {
    int files = 0;
    int accepted = 0;
    int refusedLong = 0;
    int sizesCompared = 0;
};

class Corpus : public testing_support::TempRootTest {
  protected:
    static std::string BlockBytes(const PackedDescription* d) {
        return std::string(reinterpret_cast<const char*>(d), d->blockSize);
    }
};

TEST_F(Corpus, EveryFileReadOrRefusedAndAgreesWithThePeerReader) {
    std::vector<fs::path> files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no corpus at " << PPDUI_CORPUS;
    Tally tally;

    for (const fs::path& path : files) {
        ++tally.files;
        SCOPED_TRACE(path.string());
        std::string text = ReadAll(path);
        ReadOutcome outcome;
        PrinterDescription* read = ReadPpdBytes(reinterpret_cast<const unsigned char*>(text.data()),
                                                text.size(), u"C:\\CORPUS\\FILE.PPD", &outcome);
        if (!read) {
            // Refused files stop at a name longer than 40 characters.
            EXPECT_EQ(outcome.result, PARSE_ABORT);
            ++tally.refusedLong;
            continue;
        }
        ++tally.accepted;
        Block packed(PackDescription(read));
        ASSERT_TRUE(packed);
        std::string bytes = BlockBytes(packed.get());

        // Through the packed file: the first load writes it, the second maps it back;
        // the file holds the packed bytes and both loads give the same block.
        fs::path folder = root() / "drive_c" / "CORPUS";
        fs::create_directories(folder);
        fs::copy_file(path, folder / "FILE.PPD", fs::copy_options::overwrite_existing);
        fs::remove(folder / "FILE.BPD");
        LoadSource first = LoadSource::kPackedFile;
        LoadSource second = LoadSource::kRebuilt;
        Block rebuilt(LoadDescription(u"C:\\CORPUS\\FILE.PPD", &first));
        Block reloaded(LoadDescription(u"C:\\CORPUS\\FILE.PPD", &second));
        ASSERT_TRUE(rebuilt && reloaded);
        EXPECT_EQ(first, LoadSource::kRebuilt);
        // Files without a FileVersion are read on every load.
        EXPECT_EQ(second, FileVersionOfText(reinterpret_cast<const unsigned char*>(text.data()),
                                            text.size()) != 0
                              ? LoadSource::kPackedFile
                              : LoadSource::kRebuilt);
        ASSERT_EQ(ReadAll(folder / "FILE.BPD"), bytes);
        ASSERT_TRUE(RelocateDescription(packed.get()));
        ASSERT_EQ(BlockBytes(reloaded.get()), BlockBytes(packed.get()));
        ASSERT_EQ(BlockBytes(rebuilt.get()), BlockBytes(packed.get()));

        const PackedDescription* d = packed.get();
        ppd_file_t* ppd = ppdOpenFile(path.c_str());
        if (!ppd) continue;  // the peer refuses it; nothing to compare

        // Page sizes: names, dimensions, imageable areas.
        const PackedFeature* sizes = Slot(d, kPageSize);
        for (int i = 0; i < ppd->num_sizes; ++i) {
            const ppd_size_t& s = ppd->sizes[i];
            if (std::strcmp(s.name, "Custom") == 0) continue;
            SCOPED_TRACE(s.name);
            ++tally.sizesCompared;
            auto* o = OptionAs<PackedPageSizeOption>(FindOptionByName(d, sizes, s.name));
            if (!o) {
                EXPECT_TRUE(OnlyInDroppedStatements(text, "PaperDimension", s.name));
                continue;
            }
            Fixed width = ToFixed(s.width);
            Fixed height = ToFixed(s.length);
            // A missing PaperDimension leaves the sheet empty here, where the peer
            // takes the size from the ImageableArea line.
            if (o->width == 0 && o->height == 0 &&
                OnlyInDroppedStatements(text, "PaperDimension", s.name))
                continue;
            EXPECT_NEAR(o->width, width, 1);
            EXPECT_NEAR(o->height, height, 1);
            // Areas are brought inside the sheet: an upper-right corner beyond the
            // sheet is lowered to its edge, and an empty area becomes the whole sheet.
            Fixed area[4] = {ToFixed(s.left), ToFixed(s.bottom), ToFixed(s.right), ToFixed(s.top)};
            if (static_cast<std::uint32_t>(area[2]) > static_cast<std::uint32_t>(o->width))
                area[2] = o->width;
            if (static_cast<std::uint32_t>(area[3]) > static_cast<std::uint32_t>(o->height))
                area[3] = o->height;
            if (area[0] >= area[2] || area[1] >= area[3]) {
                area[0] = area[1] = 0;
                area[2] = o->width;
                area[3] = o->height;
            }
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(o->imageableArea[k], area[k], 1) << k;
        }

        // Default page size: the peer's default choice, at its position in the list.
        if (ppd_option_t* option = ppdFindOption(ppd, "PageSize"); option && sizes) {
            long position = OptionPosition(d, sizes, option->defchoice);
            if (position >= 0)
                EXPECT_EQ(sizes->defaultOption, static_cast<std::uint32_t>(position))
                    << option->defchoice;
            else
                EXPECT_EQ(sizes->defaultOption, 0u) << option->defchoice;
        }

        // Input slots: every slot of the peer is one here, in the same order.
        if (ppd_option_t* option = ppdFindOption(ppd, "InputSlot")) {
            const PackedFeature* slots = Slot(d, kInputSlot);
            std::vector<std::string> ours;
            for (const PackedOption* o = FirstOption(d, slots); o; o = NextOption(d, o))
                ours.push_back(Text(d, o->name));
            std::vector<std::string> theirs;
            for (int i = 0; i < option->num_choices; ++i) {
                const char* name = option->choices[i].choice;
                if (std::find(ours.begin(), ours.end(), name) == ours.end()) {
                    EXPECT_TRUE(OnlyInDroppedStatements(text, "InputSlot", name)) << name;
                    continue;
                }
                theirs.push_back(name);
            }
            std::vector<std::string> common;
            for (const std::string& n : ours)
                if (std::find(theirs.begin(), theirs.end(), n) != theirs.end()) common.push_back(n);
            EXPECT_EQ(common, theirs);
        }

        // Default resolution: the number at the start of the default choice.
        {
            ppd_option_t* option = ppdFindOption(ppd, "Resolution");
            if (!option) option = ppdFindOption(ppd, "JCLResolution");
            std::uint32_t expected = 300;
            // Without options the file's own default line still names the resolution.
            if (!option || !option->defchoice[0]) {
                for (const char* key : {"\n*DefaultResolution:", "\n*DefaultJCLResolution:"}) {
                    std::size_t at = text.find(key);
                    if (at == std::string::npos) continue;
                    long n = LeadingNumber(text.c_str() + at + std::strlen(key));
                    expected = n > 0 ? static_cast<std::uint32_t>(n) : 300;
                    option = nullptr;
                    break;
                }
            }
            if (option) {
                long n = LeadingNumber(
                    option->defchoice[0] ? option->defchoice
                                         : (option->num_choices ? option->choices[0].choice : ""));
                if (n > 0) expected = static_cast<std::uint32_t>(n);
            }
            EXPECT_EQ(DefaultResolution(d), expected);
        }
        ppdClose(ppd);
    }
    std::printf("corpus: %d files, %d read, %d refused (%.1f%%), %d page sizes compared\n",
                tally.files, tally.accepted, tally.refusedLong,
                100.0 * tally.refusedLong / tally.files, tally.sizesCompared);
    EXPECT_GT(tally.accepted, 0);
    EXPECT_GT(tally.sizesCompared, 0);
}

}  // namespace
