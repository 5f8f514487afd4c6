// The watermark store on a fresh machine root: reading a definition with its rules,
// "Current", saving text and bitmap watermarks (with the temporary copy and the
// shared file), merging, deleting and the custom-page entries.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "settings/settings_text.h"
#include "stores/watermark_store.h"
#include "temp_root.h"

namespace {

using namespace stores;
namespace fs = std::filesystem;

constexpr char16_t kPrinter[] = u"Office 7350";

class WatermarkStore : public testing_support::TempRootTest {
  protected:
    void SetUp() override {
        TempRootTest::SetUp();
        fs::create_directories(root() / "drive_c/WINDOWS/System32/spool/drivers/x64/3");
        heap_ = HeapCreate(0, 0, 0);
        std::memset(&settings_, 0, sizeof settings_);
        std::memset(&state_, 0, sizeof state_);
    }
    void TearDown() override {
        HeapDestroy(heap_);
        TempRootTest::TearDown();
    }
    WatermarkTarget Target(DWORD userDefault = 0) {
        return WatermarkTarget{nullptr, kPrinter, heap_, settings_, state_, userDefault};
    }
    static void Put(const std::u16string& file, const std::u16string& section,
                    const std::u16string& key, const std::u16string& value) {
        ASSERT_TRUE(
            WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), file.c_str()));
    }
    static std::u16string Get(const std::u16string& file, const std::u16string& section,
                              const std::u16string& key) {
        WCHAR value[512] = {};
        GetPrivateProfileStringW(section.c_str(), key.c_str(), u"<none>", value, 512, file.c_str());
        return value;
    }
    // A user file with the given titles in its index, each with a "Strings" key.
    static void Titles(const std::u16string& file, const std::vector<std::u16string>& titles) {
        for (std::size_t i = 0; i < titles.size(); ++i) {
            Put(file, u":kvwatermark:", ppdui::ToUtf16(std::to_string(i)), titles[i]);
            Put(file, titles[i], u"Strings", titles[i] + u" text");
        }
    }
    std::string Text() const { return settings_.priv.ticket.watermark.text; }
    // A host file under the root's drive C: and its platform path.
    std::u16string HostFile(const std::string& name, const std::string& bytes) {
        std::ofstream(root() / "drive_c" / name, std::ios::binary) << bytes;
        return u"C:\\" + ppdui::ToUtf16(name);
    }
    // A host file in the platform's temporary folder and its platform path.
    std::u16string TempFile(const std::string& name, const std::string& bytes) {
        std::ofstream(root() / "drive_c/WINDOWS/Temp" / name, std::ios::binary) << bytes;
        return u"C:\\WINDOWS\\Temp\\" + ppdui::ToUtf16(name);
    }

    HANDLE heap_ = nullptr;
    settings::DriverDevmode settings_;
    WatermarkUiState state_;
    const std::u16string user_ = WatermarkFilePath();
};

// A tiny valid bitmap file: 1 x 1 pixel, 24 bits.
std::string TinyBitmap() {
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = 54;
    fh.bfSize = 58;
    ih.biSize = 40;
    ih.biWidth = 1;
    ih.biHeight = 1;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    std::string bytes(58, '\0');
    std::memcpy(bytes.data(), &fh, 14);
    std::memcpy(bytes.data() + 14, &ih, 40);
    bytes[54] = '\x7F';
    return bytes;
}

TEST_F(WatermarkStore, ValuesOutsideTheirRangesReadAsTheirFallbacks) {
    struct Case {
        const char16_t* key;
        const char16_t* value;  // null: key missing
        long expected;
    };
    const Case cases[] = {
        {u"Size", u"0", 72},    {u"Size", u"500", 72},  {u"Size", nullptr, 24},
        {u"Size", u"400", 400}, {u"Scale", u"20", 100}, {u"Scale", u"999", 999},
        {u"x", u"150", 0},      {u"y", u"-100", -100},  {u"Color", u"101", 0},
        {u"Angle", u"45", 450},
    };
    for (const Case& c : cases) {
        const std::u16string title = u"W";
        DeleteFileW(user_.c_str());
        Titles(user_, {title});
        if (c.value) Put(user_, title, c.key, c.value);
        ASSERT_TRUE(LoadCurrentWatermark(Target()));
        const settings::WatermarkSettings& w = settings_.priv.ticket.watermark;
        const std::u16string key = c.key;
        const long got = key == u"Size"    ? w.font.lfHeight
                         : key == u"Scale" ? w.scale
                         : key == u"x"     ? w.offsetX
                         : key == u"y"     ? w.offsetY
                         : key == u"Color" ? static_cast<long>(w.darkness)
                                           : w.font.lfEscapement;
        EXPECT_EQ(got, c.expected) << ppdui::ToUtf8(key) << "=" << (c.value ? "set" : "missing");
    }
}

TEST_F(WatermarkStore, StyleFaceAndTextFollowTheReadRules) {
    Titles(user_, {u"Draft"});
    Put(user_, u"Draft", u"Strings", u"A text far longer than thirty-one bytes can hold");
    Put(user_, u"Draft", u"Style", u"3");
    ASSERT_TRUE(LoadCurrentWatermark(Target()));
    const auto& w = settings_.priv.ticket.watermark;
    EXPECT_EQ(Text(), "A text far longer than thirty-o");
    EXPECT_EQ(w.font.lfItalic, 1);
    EXPECT_EQ(w.font.lfWeight, 700);
    EXPECT_EQ(w.font.lfCharSet, 1);
    EXPECT_EQ(settings::WideField(w.font.lfFaceName), u"Arial");  // no "Font": Arial
    EXPECT_EQ(state_.bitmapStyle, 0);

    Put(user_, u"Draft", u"Style", u"7");  // outside 0-3: regular
    settings_.priv.languageCode = 11;      // Japanese: the Gothic face
    ASSERT_TRUE(LoadCurrentWatermark(Target()));
    EXPECT_EQ(w.font.lfItalic, 0);
    EXPECT_EQ(w.font.lfWeight, 400);
    EXPECT_EQ(settings::WideField(w.font.lfFaceName), u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF");
}

TEST_F(WatermarkStore, CurrentIsResetWhenItNamesNoWatermark) {
    // No file at all: no watermark, "Current" becomes "0".
    EXPECT_FALSE(LoadCurrentWatermark(Target()));
    EXPECT_EQ(Get(user_, kPrinter, u"Current"), u"0");

    Titles(user_, {u"First", u"Second"});
    Put(user_, kPrinter, u"Current", u"1");
    auto loaded = LoadCurrentWatermark(Target());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->title, u"Second");
    EXPECT_EQ(Text(), "Second text");

    Put(user_, kPrinter, u"Current", u"7");
    loaded = LoadCurrentWatermark(Target());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->title, u"First");
    EXPECT_EQ(Get(user_, kPrinter, u"Current"), u"0");
}

TEST_F(WatermarkStore, SavedTextWatermarkReadsBack) {
    auto& w = settings_.priv.ticket.watermark;
    SetNewWatermarkDefaults(w);
    w.font.lfHeight = 96;
    w.font.lfEscapement = 3300;
    w.offsetX = -20;
    w.offsetY = 35;
    w.darkness = 60;
    state_.autoCenter = 0;
    WatermarkSave save{u"Confidential", 0, 1, false, u"CONFIDENTIAL", u"Arial", 2, u""};
    SaveWatermark(Target(), save);
    EXPECT_EQ(Text(), "CONFIDENTIAL");
    EXPECT_EQ(Get(user_, u":kvwatermark:", u"0"), u"Confidential");
    EXPECT_EQ(Get(user_, kPrinter, u"Current"), u"0");
    EXPECT_EQ(Get(user_, u"Confidential", u"Angle"), u"330");
    EXPECT_EQ(Get(user_, u"Confidential", u"File"), u"");

    std::memset(&w, 0, sizeof w);
    auto loaded = LoadCurrentWatermark(Target());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Text(), "CONFIDENTIAL");
    EXPECT_EQ(w.font.lfHeight, 96);
    EXPECT_EQ(w.font.lfEscapement, 3300);
    EXPECT_EQ(w.font.lfWeight, 700);
    EXPECT_EQ(w.offsetX, -20);
    EXPECT_EQ(w.offsetY, 35);
    EXPECT_EQ(w.darkness, 60u);
    // Saved only to the user's file while the printer's defaults are not edited.
    EXPECT_TRUE(WatermarkTitles(SharedWatermarkFilePath()).empty());
}

TEST_F(WatermarkStore, SavedBitmapWatermarkGetsATemporaryCopyAndJoinsTheSharedFile) {
    const std::u16string bitmap = HostFile("logo.bmp", TinyBitmap());
    SetNewWatermarkDefaults(settings_.priv.ticket.watermark);
    state_.bitmapStyle = 1;
    WatermarkSave save{u"Logo", 0, 1, true, u"ignored", u"Arial", 0, bitmap};
    SaveWatermark(Target(1), save);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(Get(user_, u"Logo", u"File"), bitmap);
    EXPECT_EQ(Get(user_, u"Logo", u"Strings"), u"");
    ASSERT_NE(state_.tempPath, nullptr);
    const std::u16string temp = state_.tempPath;
    EXPECT_EQ(Get(user_, u"Logo", u"TmpFile"), temp);
    EXPECT_NE(GetFileAttributesW(temp.c_str()), INVALID_FILE_ATTRIBUTES);
    const auto name = temp.substr(temp.find_last_of(u'\\') + 1);
    EXPECT_TRUE(ppdui::EqualsNoCase(name.substr(0, 2), u"kv")) << ppdui::ToUtf8(temp);
    // The printer's defaults were being edited: the shared file holds it too.
    const std::u16string shared = SharedWatermarkFilePath();
    EXPECT_EQ(WatermarkTitles(shared), std::vector<std::u16string>{u"Logo"});
    EXPECT_EQ(Get(shared, u"Logo", u"File"), bitmap);

    // Loading reads the bitmap; a file that went away is reported, not fatal.
    ReleaseWatermarkBlocks(Target());
    auto loaded = LoadCurrentWatermark(Target());
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->bitmapFailed);
    EXPECT_EQ(state_.bitmapStyle, 1);
    ASSERT_NE(state_.bitmap, nullptr);
    EXPECT_EQ(state_.bitmapSize, 40u + 4u);
    fs::remove(root() / "drive_c/logo.bmp");
    loaded = LoadCurrentWatermark(Target());
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->bitmapFailed);
    EXPECT_EQ(state_.bitmapStyle, 1);
    EXPECT_EQ(state_.bitmap, nullptr);
}

TEST_F(WatermarkStore, SharedWatermarksMergeIntoTheUsersFile) {
    const std::u16string shared = SharedWatermarkFilePath();
    Titles(user_, {u"Mine", u"Both"});
    Titles(shared, {u"Both", u"Theirs"});
    Put(shared, u"Both", u"Size", u"48");
    MergeSharedWatermarks(user_);
    EXPECT_EQ(WatermarkTitles(user_), (std::vector<std::u16string>{u"Mine", u"Both", u"Theirs"}));
    EXPECT_EQ(Get(user_, u"Both", u"Size"), u"48");  // the shared section is copied over
    EXPECT_EQ(Get(user_, u"Theirs", u"Strings"), u"Theirs text");
    MergeSharedWatermarks(user_);  // a second merge adds nothing
    EXPECT_EQ(WatermarkTitles(user_).size(), 3u);
}

TEST_F(WatermarkStore, RemovingDeletesTheDefinitionItsCopyAndItsSharedPlace) {
    const std::u16string shared = SharedWatermarkFilePath();
    Titles(user_, {u"A", u"B", u"C"});
    Titles(shared, {u"A", u"B", u"C"});
    const std::u16string temp = TempFile("kv1.TMP", "copy");
    Put(user_, u"B", u"TmpFile", temp);
    Put(user_, kPrinter, u"7", u"1");
    RemoveWatermark(Target(1), 1);
    WriteWatermarkIndex({u"A", u"C"});
    EXPECT_EQ(GetFileAttributesW(temp.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(Get(user_, u"B", u"Strings"), u"<none>");
    EXPECT_EQ(WatermarkTitles(user_), (std::vector<std::u16string>{u"A", u"C"}));
    EXPECT_EQ(WatermarkTitles(shared), (std::vector<std::u16string>{u"A", u"C"}));
    EXPECT_EQ(Get(shared, u"B", u"Strings"), u"<none>");
    EXPECT_EQ(Get(user_, kPrinter, u"7"), u"1");  // custom pages are left as they are

    DeleteAllWatermarks();
    EXPECT_TRUE(WatermarkTitles(user_).empty());
    EXPECT_EQ(WatermarkTitles(shared).size(), 2u);
}

TEST_F(WatermarkStore, CustomPagesAreListedInPageOrderWithOtherLast) {
    Put(user_, kPrinter, u"Current", u"0");
    SetCustomPage(Target(), kOtherPages, -1);
    SetCustomPage(Target(), 12, 1);
    SetCustomPage(Target(), 7, 0);
    SetCustomPage(Target(), 3, 2);
    SetCustomPage(Target(), 7, 2);  // page 7 again: one entry, the later watermark
    Put(user_, kPrinter, u"junk", u"4");
    const auto pages = CustomPages(Target());
    ASSERT_EQ(pages.size(), 4u);
    const int order[] = {3, 7, 12, kOtherPages};
    const int index[] = {2, 2, 1, -1};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].page, order[i]);
        EXPECT_EQ(pages[i].index, index[i]);
    }
    DeleteCustomPage(Target(), 7);
    EXPECT_EQ(CustomPages(Target()).size(), 3u);
}

TEST_F(WatermarkStore, PreparationMakesTheTemporaryCopyOnlyForAWatermarkInUse) {
    const std::u16string bitmap = HostFile("logo.bmp", TinyBitmap());
    Titles(user_, {u"Logo"});
    Put(user_, u"Logo", u"File", bitmap);
    PrepareWatermarkBitmap(Target());  // watermark off: nothing happens
    EXPECT_EQ(Get(user_, u"Logo", u"TmpFile"), u"<none>");

    settings_.priv.ticket.watermark.flags = settings::kWatermarkOn;
    PrepareWatermarkBitmap(Target());
    const std::u16string temp = Get(user_, u"Logo", u"TmpFile");
    ASSERT_NE(temp, u"<none>");
    EXPECT_NE(GetFileAttributesW(temp.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(state_.bitmapPath, nullptr);  // the blocks are released afterwards
    EXPECT_EQ(state_.tempPath, nullptr);

    // A copy that went away is made again at the same place; one there stays.
    DeleteFileW(temp.c_str());
    PrepareWatermarkBitmap(Target());
    EXPECT_EQ(Get(user_, u"Logo", u"TmpFile"), temp);
    EXPECT_NE(GetFileAttributesW(temp.c_str()), INVALID_FILE_ATTRIBUTES);
}

// The host file named as a platform path of the host drive.
std::u16string HostDrivePath(const fs::path& file) {
    std::u16string path = u"Z:" + ppdui::ToUtf16(file.string());
    std::replace(path.begin(), path.end(), u'/', u'\\');
    return path;
}

// The driver's copies in the temporary folder.
std::size_t TempCopies(const fs::path& root) {
    std::size_t n = 0;
    for (const auto& entry : fs::directory_iterator(root / "drive_c/WINDOWS/Temp")) {
        n += entry.path().filename().string().starts_with("kv");
    }
    return n;
}

// A "TmpFile" outside the driver's temporary folder, or not named as the driver names
// its copies, is neither written nor deleted; preparing the watermark makes a copy of
// its own instead.
TEST_F(WatermarkStore, TemporaryCopiesElsewhereAreNeitherWrittenNorDeleted) {
    const std::u16string bitmap = HostFile("logo.bmp", TinyBitmap());
    const fs::path victim = root() / "victim.txt";
    const std::u16string others[] = {
        HostDrivePath(victim),
        HostFile("kv2.TMP", "keep"),
        TempFile("other.TMP", "keep"),
        TempFile("kvA1B2C.TMP", "keep"),
    };
    for (const std::u16string& other : others) {
        SCOPED_TRACE(ppdui::ToUtf8(other));
        std::ofstream(victim) << "keep";
        Titles(user_, {u"Logo"});
        Put(user_, u"Logo", u"File", bitmap);
        Put(user_, u"Logo", u"TmpFile", other);
        settings_.priv.ticket.watermark.flags = settings::kWatermarkOn;
        PrepareWatermarkBitmap(Target());
        const std::u16string made = Get(user_, u"Logo", u"TmpFile");
        EXPECT_NE(made, other);
        EXPECT_TRUE(ppdui::EqualsNoCase(made.substr(0, 18), u"C:\\WINDOWS\\Temp\\kv"))
            << ppdui::ToUtf8(made);
        Put(user_, u"Logo", u"TmpFile", other);
        RemoveWatermark(Target(), 0);
        EXPECT_NE(GetFileAttributesW(other.c_str()), INVALID_FILE_ATTRIBUTES);
        DeleteFileW(made.c_str());
    }
    std::string text;
    std::getline(std::ifstream(victim), text);
    EXPECT_EQ(text, "keep");
}

// A bitmap file that is not a plain file within the reader's bound is neither read nor
// copied: preparing returns at once, and no copy is left or recorded.
TEST_F(WatermarkStore, BitmapsThatAreNoPlainFileOfBoundedSizeAreRefused) {
    const fs::path fifo = root() / "logo.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path sparse = root() / "huge.bmp";
    { std::ofstream(sparse) << TinyBitmap(); }
    fs::resize_file(sparse, std::uintmax_t{2} << 30);
    const fs::path link = root() / "zero.bmp";
    fs::create_symlink("/dev/zero", link);
    const std::u16string files[] = {HostDrivePath(fifo), HostDrivePath(sparse), HostDrivePath(link),
                                    u"Z:\\dev\\zero", u"C:\\missing.bmp"};
    settings_.priv.ticket.watermark.flags = settings::kWatermarkOn;
    for (const std::u16string& file : files) {
        SCOPED_TRACE(ppdui::ToUtf8(file));
        WritePrivateProfileStringW(u"Logo", nullptr, nullptr, user_.c_str());
        Titles(user_, {u"Logo"});
        Put(user_, u"Logo", u"File", file);
        PrepareWatermarkBitmap(Target());
        EXPECT_EQ(Get(user_, u"Logo", u"TmpFile"), u"<none>");
        EXPECT_EQ(TempCopies(root()), 0u);
        auto loaded = LoadCurrentWatermark(Target());
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(loaded->bitmapFailed);
        EXPECT_EQ(state_.bitmap, nullptr);
        ReleaseWatermarkBlocks(Target());
        // Saving it records no copy either.
        WatermarkSave save{u"Logo", 0, 1, true, u"", u"Arial", 0, file};
        state_.bitmapStyle = 1;
        SaveWatermark(Target(), save);
        EXPECT_EQ(Get(user_, u"Logo", u"TmpFile"), u"");
        EXPECT_EQ(TempCopies(root()), 0u);
        ReleaseWatermarkBlocks(Target());
    }
}

TEST_F(WatermarkStore, TextIsCutToWholeCharactersOfThe8BitCodePage) {
    settings::WatermarkSettings w{};
    SetWatermarkText(w, u"\u00C9t\u00E9 \u00E0 la plage");  // é and à are one byte each
    EXPECT_EQ(WatermarkText(w), u"\u00C9t\u00E9 \u00E0 la plage");
    SetWatermarkText(w, std::u16string(40, u'x'));
    EXPECT_EQ(std::strlen(w.text), 31u);
    EXPECT_EQ(w.text[31], '\0');
}

}  // namespace
