#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/error.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "temp_root.h"

namespace {

class ProfileTest : public testing_support::TempRootTest {
  protected:
    std::filesystem::path Host(const std::string& name) {
        return root() / "drive_c/WINDOWS" / name;
    }
    void Put(const std::string& name, const std::string& text) {
        std::ofstream(Host(name), std::ios::binary) << text;
    }
    std::string Get(const std::string& name) {
        std::ifstream in(Host(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::u16string List(const WCHAR* buf, DWORD n) { return std::u16string(buf, n); }
};

const char kSample[] =
    "; printer settings\r\n"
    "[Options]\r\n"
    "Tray = 2 \r\n"
    "Name=\"Quoted Value\"\r\n"
    "Count=-4\r\n"
    "Hex=0x1F\r\n"
    "\r\n"
    "[options]\r\n"
    "Tray=9\r\n"
    "[Empty]\r\n";

TEST_F(ProfileTest, ValuesDefaultsAndCase) {
    Put("kp.ini", kSample);
    struct Case {
        const char16_t* section;
        const char16_t* key;
        const char16_t* def;
        DWORD size;
        std::u16string value;
        DWORD error;
    } cases[] = {
        {u"OPTIONS", u"tray", u"x", 64, u"2", ERROR_SUCCESS},  // first section wins, blanks trimmed
        {u"Options", u"Name", u"", 64, u"Quoted Value", ERROR_SUCCESS},
        {u"Options", u"Name", u"", 7, u"Quoted", ERROR_SUCCESS},  // cut to size-1
        {u"Options", u"Missing", u"def  ", 64, u"def", ERROR_FILE_NOT_FOUND},
        {u"Options", u"Missing", nullptr, 64, u"", ERROR_FILE_NOT_FOUND},
        {u"Nowhere", u"Tray", u"d", 64, u"d", ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value.size());
        WCHAR buf[64];
        DWORD n = GetPrivateProfileStringW(c.section, c.key, c.def, buf, c.size, u"KP.INI");
        EXPECT_EQ(std::u16string(buf, n), c.value);
        EXPECT_EQ(buf[n], 0);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(GetPrivateProfileIntW(u"Options", u"Tray", 5, u"kp.ini"), 2u);
    EXPECT_EQ(GetPrivateProfileIntW(u"Options", u"Count", 5, u"kp.ini"), 0u);
    EXPECT_EQ(GetPrivateProfileIntW(u"Options", u"Hex", 5, u"kp.ini"), 31u);
    EXPECT_EQ(GetPrivateProfileIntW(u"Options", u"Name", 5, u"kp.ini"), 0u);
    EXPECT_EQ(GetPrivateProfileIntW(u"Options", u"None", 5, u"kp.ini"), 5u);
    EXPECT_EQ(GetPrivateProfileIntW(u"Options", u"Tray", 5, u"C:\\WINDOWS\\none.ini"), 5u);
}

TEST_F(ProfileTest, KeyAndSectionListsWithTruncation) {
    Put("kp.ini", kSample);
    WCHAR buf[64];
    DWORD n = GetPrivateProfileStringW(u"options", nullptr, u"", buf, 64, u"kp.ini");
    EXPECT_EQ(List(buf, n + 1), std::u16string(u"Tray\0Name\0Count\0Hex\0\0", 21));
    n = GetPrivateProfileStringW(nullptr, nullptr, u"", buf, 64, u"kp.ini");
    EXPECT_EQ(List(buf, n + 1), std::u16string(u"Options\0Empty\0\0", 15));
    n = GetPrivateProfileSectionNamesW(buf, 64, u"kp.ini");
    EXPECT_EQ(List(buf, n + 1), std::u16string(u"Options\0Empty\0\0", 15));
    // Too small: size-2 characters and two terminators.
    n = GetPrivateProfileStringW(u"Options", nullptr, u"", buf, 8, u"kp.ini");
    EXPECT_EQ(n, 6u);
    EXPECT_EQ(List(buf, 8), std::u16string(u"Tray\0N\0\0", 8));
    n = GetPrivateProfileStringW(u"Empty", nullptr, u"", buf, 64, u"kp.ini");
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[1], 0);
    char narrow[16];
    DWORD m = GetPrivateProfileStringA(nullptr, nullptr, "", narrow, 10, "kp.ini");
    EXPECT_EQ(std::string(narrow, m + 2), std::string("Options\0\0\0", 10));
}

TEST_F(ProfileTest, WritesKeepTheRestOfTheFile) {
    Put("kp.ini", kSample);
    struct Step {
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
    } steps[] = {
        {u"OPTIONS", u"TRAY", u"3"},      // replaces in place, keeps the key's spelling
        {u"Options", u"New", u"n"},       // goes after the section's last entry
        {u"Options", u"Count", nullptr},  // deletes the key
        {u"Empty", nullptr, nullptr},     // deletes the section
        {u"Added", u"K", u"v"},           // a new section at the end
    };
    for (const auto& s : steps)
        EXPECT_TRUE(WritePrivateProfileStringW(s.section, s.key, s.value, u"kp.ini"));
    EXPECT_EQ(Get("kp.ini"),
              "; printer settings\r\n"
              "[Options]\r\n"
              "Tray=3\r\n"
              "Name=\"Quoted Value\"\r\n"
              "Hex=0x1F\r\n"
              "New=n\r\n"
              "\r\n"
              "[options]\r\n"
              "Tray=9\r\n"
              "[Added]\r\n"
              "K=v\r\n");
    EXPECT_TRUE(WritePrivateProfileStringA("Added", "K", "w", "KP.ini"));
    EXPECT_EQ(GetPrivateProfileIntW(u"added", u"k", 0, u"kp.ini"), 0u);
    WCHAR buf[8];
    GetPrivateProfileStringW(u"added", u"k", u"", buf, 8, u"kp.ini");
    EXPECT_EQ(std::u16string(buf), u"w");
}

TEST_F(ProfileTest, FilesAreCreatedWhereTheNameSays) {
    EXPECT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"V", u"new.ini"));
    EXPECT_EQ(Get("new.ini"), "[S]\r\nK=V\r\n");
    std::filesystem::create_directories(root() / "drive_c/data");
    EXPECT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"V", u"C:\\DATA\\x.ini"));
    EXPECT_TRUE(std::filesystem::exists(root() / "drive_c/data/x.ini"));
    EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"K", u"V", u"C:\\none\\x.ini"));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // Deleting from a missing file creates nothing.
    EXPECT_TRUE(WritePrivateProfileStringW(u"S", nullptr, nullptr, u"gone.ini"));
    EXPECT_FALSE(std::filesystem::exists(Host("gone.ini")));
    std::filesystem::permissions(Host("new.ini"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"K", u"W", u"new.ini"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(ProfileTest, TextInTheMachineCodePage) {
    ASSERT_FALSE(ppdui::SetMachineSetting("codepage", "932").has_value());
    EXPECT_TRUE(WritePrivateProfileStringW(u"\u7528\u7D19", u"Name", u"\u3042", u"jp.ini"));
    EXPECT_EQ(Get("jp.ini"), "[\x97\x70\x8E\x86]\r\nName=\x82\xA0\r\n");
    char value[8];
    DWORD n = GetPrivateProfileStringA("\x97\x70\x8E\x86", "name", "", value, 8, "jp.ini");
    EXPECT_EQ(std::string(value, n), "\x82\xA0");
}

TEST_F(ProfileTest, DirectoriesReadLikeMissingFiles) {
    std::filesystem::create_directories(Host("folder.ini"));
    for (const WCHAR* file : {u"folder.ini", u"C:\\WINDOWS"}) {
        WCHAR value[16] = {};
        EXPECT_EQ(GetPrivateProfileStringW(u"S", u"K", u"dflt", value, 16, file), 4u);
        EXPECT_EQ(std::u16string(value), u"dflt");
        EXPECT_EQ(GetPrivateProfileIntW(u"S", u"K", 3, file), 3u);
        EXPECT_EQ(GetPrivateProfileSectionNamesW(value, 16, file), 0u);
        EXPECT_FALSE(WritePrivateProfileStringW(u"S", u"K", u"V", file));
    }
    EXPECT_TRUE(std::filesystem::is_directory(Host("folder.ini")));
    // A FIFO in a profile file's place reads like a missing file, at once; a write
    // puts a file in its place.
    ASSERT_EQ(::mkfifo(Host("fifo.ini").c_str(), 0600), 0);
    WCHAR value[16] = {};
    EXPECT_EQ(GetPrivateProfileStringW(u"S", u"K", u"dflt", value, 16, u"fifo.ini"), 4u);
    EXPECT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"V", u"fifo.ini"));
    EXPECT_EQ(Get("fifo.ini"), "[S]\r\nK=V\r\n");
}

TEST_F(ProfileTest, NamesAFileCannotHoldAreRefused) {
    Put("p.ini", "[Printer]\r\nK=1\r\n");
    struct Case {
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
    } cases[] = {{u"]", u"K", u"V"},
                 {u"[sec]", u"K", u"V"},
                 {u"a\nb", u"K", u"V"},
                 {u"tab\there", u"K", u"V"},
                 {u"\u7528\u7D19", u"K", u"V"},  // not in code page 1252
                 {u"Printer", u"a=b", u"V"},
                 {u"Printer", u"[x]", u"V"},
                 {u"Printer", u"k\r\n[Other]", u"V"},
                 {u"Printer", u"\u0416", u"V"},
                 {u"Printer", u"K", u"two\r\n[lines]"},
                 {u"]", nullptr, nullptr}};
    for (const Case& k : cases) {
        EXPECT_FALSE(WritePrivateProfileStringW(k.section, k.key, k.value, u"p.ini"))
            << ppdui::ToUtf8(k.section);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    EXPECT_FALSE(WritePrivateProfileSectionW(u"[a]", u"K=V\0", u"p.ini"));
    EXPECT_EQ(Get("p.ini"), "[Printer]\r\nK=1\r\n");
    // Characters of the code page, and in a UTF-16 file any character, are written.
    EXPECT_TRUE(WritePrivateProfileStringW(u"Caf\u00E9 \u20AC", u"K", u"V", u"p.ini"));
    std::ofstream(Host("wide.ini"), std::ios::binary).write("\xFF\xFE", 2);
    EXPECT_TRUE(WritePrivateProfileStringW(u"\u7528\u7D19", u"K", u"V", u"wide.ini"));
    WCHAR value[8] = {};
    EXPECT_EQ(GetPrivateProfileStringW(u"\u7528\u7D19", u"K", u"", value, 8, u"wide.ini"), 1u);
}

TEST_F(ProfileTest, ConcurrentWritersFromManyProcessesKeepEveryKey) {
    constexpr int kWriters = 20;
    std::vector<std::thread> writers;
    std::vector<int> results(kWriters, -1);
    for (int i = 0; i < kWriters; ++i)
        writers.emplace_back([&, i] {
            std::string out;
            results[static_cast<std::size_t>(i)] =
                testing_support::RunHost(root(),
                                         {"profile", "set", "shared.ini", "Printer",
                                          "K" + std::to_string(i), std::to_string(i)},
                                         &out);
        });
    for (auto& t : writers)
        t.join();
    for (int r : results)
        EXPECT_EQ(r, 0);
    WCHAR keys[1024] = {};
    const DWORD n = GetPrivateProfileStringW(u"Printer", nullptr, u"", keys, 1024, u"shared.ini");
    int count = 0;
    for (const WCHAR* k = keys; k < keys + n && *k; k += ppdui::WideLength(k) + 1)
        ++count;
    EXPECT_EQ(count, kWriters);
}

}  // namespace

namespace {

// Long sections are listed and read in time in proportion to their length: 10,000
// keys, listed and each value read once, take well under a second (reading the file
// anew for every value took 17 s).
TEST_F(ProfileTest, LongSectionsAreListedAndReadInLinearTime) {
    constexpr int kKeys = 10000;
    std::string text = "[PortConfig]\r\n";
    for (int i = 0; i < kKeys; ++i)
        text += "Port" + std::to_string(i) + "=USB" + std::to_string(i) + "\r\n";
    text +=
        "[port"
        "config]\r\nlate=1\r\n";  // a later header of the same name is not read
    Put("plover.ini", text);
    const auto start = std::chrono::steady_clock::now();
    std::vector<WCHAR> keys(kKeys * 12);
    const DWORD n = GetPrivateProfileStringW(u"PortConfig", nullptr, u"", keys.data(),
                                             static_cast<DWORD>(keys.size()), u"plover.ini");
    int listed = 0;
    for (const WCHAR* k = keys.data(); k < keys.data() + n && *k; k += ppdui::WideLength(k) + 1) {
        WCHAR value[32] = {};
        GetPrivateProfileStringW(u"portCONFIG", k, u"", value, 32, u"plover.ini");
        EXPECT_EQ(std::u16string(value), u"USB" + std::u16string(k).substr(4));
        ++listed;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(listed, kKeys);
    EXPECT_LT(elapsed, std::chrono::seconds(2));
    WCHAR late[8] = {};
    GetPrivateProfileStringW(u"PortConfig", u"late", u"none", late, 8, u"plover.ini");
    EXPECT_EQ(std::u16string(late), u"none");
}

// A file changed in place (same size, at once, by a program that does not replace it)
// is read as it now is.
TEST_F(ProfileTest, AFileChangedInPlaceIsReadAnew) {
    for (char digit = '1'; digit <= '9'; ++digit) {
        {
            std::fstream file(Host("same.ini"), std::ios::in | std::ios::out | std::ios::binary);
            if (!file) Put("same.ini", "[S]\r\nk=0\r\n");
        }
        std::fstream file(Host("same.ini"), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(7);
        file.put(digit);
        file.close();
        WCHAR value[4] = {};
        GetPrivateProfileStringW(u"S", u"k", u"", value, 4, u"same.ini");
        EXPECT_EQ(value[0], digit);
        const std::u16string key(1, static_cast<char16_t>(digit));
        WritePrivateProfileStringW(u"S", u"w", key.c_str(), u"same.ini");
        GetPrivateProfileStringW(u"S", u"w", u"", value, 4, u"same.ini");
        EXPECT_EQ(value[0], digit);
    }
}

}  // namespace

namespace {

// A writer killed midway leaves its new lines beside the file; the next write of the
// file removes them, and nothing else.
TEST_F(ProfileTest, AWriteRemovesWhatAKilledWriterLeft) {
    Put("kp.ini", "[S]\r\nk=1\r\n");
    Put("kp.ini.ppdui-write-4242", "[S]\r\nk=half");
    Put("other.ini.ppdui-write-4242", "kept");
    Put("kp.ini.ppdui-write-notes", "kept");
    ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"2", u"kp.ini"));
    EXPECT_FALSE(std::filesystem::exists(Host("kp.ini.ppdui-write-4242")));
    EXPECT_TRUE(std::filesystem::exists(Host("other.ini.ppdui-write-4242")));
    EXPECT_TRUE(std::filesystem::exists(Host("kp.ini.ppdui-write-notes")));
    EXPECT_EQ(Get("kp.ini"), "[S]\r\nk=2\r\n");
}

}  // namespace
