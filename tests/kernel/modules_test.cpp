/*
 * Loads fixture modules from the driver folder of a temporary root and checks loading, searching,
 * resources and string tables. The modules record their attach and detach calls in a log, and
 * Events returns what was added since the last look, so a test can check both the order and the
 * absence of calls. The final test runs the resource compiler on faulty sources and looks for the
 * reported line.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/error.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "temp_folder.h"
#include "temp_root.h"

namespace {

// Spelled in full as GetModuleFileNameW must report it, because the first test compares the two.
const char16_t kModule[] = u"C:\\WINDOWS\\System32\\spool\\drivers\\x64\\3\\KVMOD.DLL";

class ModulesTest : public testing_support::TempRootTest {
  protected:
    void SetUp() override {
        // The base set-up comes first, since the paths below are built from root().
        TempRootTest::SetUp();
        folder_ = root() / "drive_c/WINDOWS/System32/spool/drivers/x64/3";
        std::filesystem::create_directories(folder_);
        const std::string lib = std::string(PPDUI_BINARY_DIR) + "/lib/";
        // KVMOD.DLL loads the second module, as the recorded events show, so both are put in place
        // before a test starts.
        std::filesystem::copy_file(lib + "libfixture_module_a.so", folder_ / "KVMOD.DLL");
        std::filesystem::copy_file(lib + "libfixture_module_b.so", folder_ / "FIXTURE2.DLL");
        log_ = root() / "events.log";
        // The fixtures find their log through the environment, which has to be set before a module
        // is loaded. The refusal switch is cleared so that a value from outside cannot affect a
        // test.
        setenv("PPDUI_FIXTURE_LOG", log_.c_str(), 1);
        unsetenv("PPDUI_FIXTURE_REFUSE");
    }
    void TearDown() override {
        // Environment variables belong to the whole process and would otherwise carry over into
        // later tests.
        unsetenv("PPDUI_FIXTURE_LOG");
        unsetenv("PPDUI_FIXTURE_REFUSE");
        TempRootTest::TearDown();
    }
    // The attach and detach calls recorded since the last look.
    std::string Events() {
        // Reads the whole log and returns only the part after seen_. A log that does not exist yet
        // reads as empty. Each call uses up the events, so a second call with nothing new returns
        // "".
        std::ifstream in(log_);
        std::string all((std::istreambuf_iterator<char>(in)), {});
        std::string fresh = all.substr(seen_);
        seen_ = all.size();
        return fresh;
    }
    std::filesystem::path folder_, log_;
    // Bytes of the log already returned. The log may only grow during a test, because substr
    // throws if this offset passes its end.
    std::size_t seen_ = 0;
};

TEST_F(ModulesTest, AttachOnFirstLoadDetachOnLastFree) {
    HMODULE h = LoadLibraryW(kModule);
    ASSERT_NE(h, nullptr) << GetLastError();
    EXPECT_EQ(Events(), "A attach\nB attach\nA loaded B\n");
    // Another spelling and a bare name return the same handle without a new attach, but each load
    // still counts. With the first that makes three, matched by the three FreeLibrary calls below;
    // the GetModuleHandleW calls add nothing to the count.
    EXPECT_EQ(LoadLibraryW(u"c:\\windows\\system32\\SPOOL\\drivers\\x64\\3\\kvmod.dll"), h);
    EXPECT_EQ(LoadLibraryW(u"KVMOD"), h);  // by file name, as already loaded
    EXPECT_EQ(Events(), "");
    EXPECT_EQ(GetModuleHandleW(u"kvmod.dll"), h);
    EXPECT_NE(GetModuleHandleW(u"FIXTURE2.DLL"), nullptr);

    // The step through void (*)() keeps compilers from warning about a cast between unrelated
    // function types.
    auto value = reinterpret_cast<int (*)()>(
        reinterpret_cast<void (*)()>(GetProcAddress(h, "FixtureValue")));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value(), 42);
    EXPECT_EQ(GetProcAddress(h, "Missing"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    // Only the module's own exports, not those of the libraries it uses.
    EXPECT_EQ(GetProcAddress(h, "LoadLibraryW"), nullptr);

    WCHAR path[MAX_PATH];
    DWORD n = GetModuleFileNameW(h, path, MAX_PATH);
    EXPECT_EQ(std::u16string(path, n), kModule);
    // With room for 5 the path is cut to 4 characters and a terminator, and the return value is
    // the buffer size, not the length.
    EXPECT_EQ(GetModuleFileNameW(h, path, 5), 5u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::u16string(path), u"C:\\W");

    EXPECT_TRUE(FreeLibrary(h));
    EXPECT_TRUE(FreeLibrary(h));
    EXPECT_EQ(Events(), "");
    EXPECT_TRUE(FreeLibrary(h));
    EXPECT_EQ(Events(), "A detach\nB detach\n");
    EXPECT_EQ(GetModuleHandleW(u"kvmod.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_FALSE(FreeLibrary(h));
}

TEST_F(ModulesTest, SearchAndFailures) {
    std::filesystem::copy_file(folder_ / "FIXTURE2.DLL",
                               root() / "drive_c/WINDOWS/System32/searched.dll");
    // The bare name gets .DLL added and is found in System32 although the file there is in lower
    // case. The path reported back is in upper case.
    HMODULE h = LoadLibraryW(u"SEARCHED");
    ASSERT_NE(h, nullptr);
    WCHAR path[MAX_PATH];
    DWORD n = GetModuleFileNameW(h, path, MAX_PATH);
    EXPECT_EQ(std::u16string(path, n), u"C:\\WINDOWS\\System32\\SEARCHED.DLL");
    FreeLibrary(h);
    // Drops the events of this load and unload, so the last check sees only the module that
    // refuses.
    Events();

    std::ofstream(folder_ / "TEXT.DLL") << "not a module";
    struct Case {
        const char16_t* name;
        DWORD error;
    } cases[] = {
        {u"NOWHERE.DLL", ERROR_MOD_NOT_FOUND},
        {u"C:\\WINDOWS\\System32\\spool\\drivers\\x64\\3\\TEXT.DLL", ERROR_BAD_EXE_FORMAT},
        {u"", ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadLibraryW(c.name), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    // A module that refuses to attach is detached and unloaded.
    setenv("PPDUI_FIXTURE_REFUSE", "B", 1);
    // Refusing happens during attach, which runs on a first load only, so FIXTURE2.DLL must not be
    // loaded at this point.
    EXPECT_EQ(LoadLibraryW(u"C:\\WINDOWS\\System32\\spool\\drivers\\x64\\3\\FIXTURE2.DLL"),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_DLL_INIT_FAILED);
    EXPECT_EQ(Events(), "B attach\nB detach\n");
}

TEST_F(ModulesTest, ResourcesOfAModule) {
    HMODULE h = LoadLibraryW(kModule);
    ASSERT_NE(h, nullptr);
    HRSRC r = FindResourceW(h, MAKEINTRESOURCEW(7), RT_RCDATA);
    ASSERT_NE(r, nullptr);
    // The size is asserted first so that comparing 14 bytes stays inside the resource.
    ASSERT_EQ(SizeofResource(h, r), 14u);
    const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(h, r)));
    const unsigned char expected[] = {1, 0, 2, 0, 0x78, 0x56, 0x34, 0x12, 'R', 0, 'C', 0, 0, 0};
    EXPECT_EQ(std::memcmp(data, expected, sizeof expected), 0);

    // "#7" is the text form of the number 7 and finds the same 14 bytes. The two failures differ:
    // RCDATA exists but has no 8, while no bitmap exists at all, so there the type is reported.
    struct Case {
        LPCWSTR name;
        LPCWSTR type;
        DWORD size;  // 0: not found
        DWORD error;
    } cases[] = {
        {u"rc_offset", RT_RCDATA, 4, 0},
        {u"#7", RT_RCDATA, 14, 0},
        {MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(258), 3, 0},
        {u"named", u"CUSTOM", 6, 0},
        {MAKEINTRESOURCEW(8), RT_RCDATA, 0, ERROR_RESOURCE_NAME_NOT_FOUND},
        {MAKEINTRESOURCEW(1), RT_BITMAP, 0, ERROR_RESOURCE_TYPE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        HRSRC found = FindResourceW(h, c.name, c.type);
        EXPECT_EQ(found ? SizeofResource(h, found) : 0, c.size);
        if (!found) {
            EXPECT_EQ(GetLastError(), c.error);
        }
    }
    FreeLibrary(h);
}

TEST_F(ModulesTest, StringTables) {
    HMODULE h = LoadLibraryW(kModule);
    ASSERT_NE(h, nullptr);
    // Strings are stored in blocks of 16, so 15 closes the first block and 16 opens the second.
    struct Case {
        UINT id;
        int size;
        std::u16string text;
    } cases[] = {
        {1, 64, u"first"},
        {15, 64, u"fifteen"},
        {16, 64, u"sixteen"},  // the next block
        {300, 64, u"Page \"Basic\"\tTab \u00e9"},
        {1, 4, u"fir"},  // cut to the buffer, terminated
        {2, 64, u""},    // a missing string in a present block
        {999, 64, u""},  // a missing block
    };
    for (const auto& c : cases) {
        // The buffer starts with 'x' so that a missing string must write a terminator; otherwise
        // the text would read "x" and not be empty.
        WCHAR buf[64] = {u'x'};
        int n = LoadStringW(h, c.id, buf, c.size);
        EXPECT_EQ(n, static_cast<int>(c.text.size())) << c.id;
        EXPECT_EQ(std::u16string(buf), c.text) << c.id;
    }
    // Buffer size 0: a read-only pointer to the string in the resource.
    const WCHAR* direct = nullptr;
    // With size 0 the buffer argument is taken as the place to store a pointer. The returned
    // length of 7 is used to build the string, so nothing relies on a terminator in the resource.
    EXPECT_EQ(LoadStringW(h, 16, reinterpret_cast<LPWSTR>(&direct), 0), 7);
    EXPECT_EQ(std::u16string(direct, 7), u"sixteen");
    FreeLibrary(h);

    // The main program's own resources.
    WCHAR buf[64];
    EXPECT_EQ(LoadStringW(GetModuleHandleW(nullptr), 5, buf, 64), 19);
    EXPECT_EQ(std::u16string(buf), u"main program string");
    // A null module means the main program, just as GetModuleHandleW(nullptr) does.
    EXPECT_EQ(LoadStringW(nullptr, 5, buf, 64), 19);
}

TEST(ResourceCompiler, FaultsNameTheirLine) {
    testing_support::TempFolder folder;
    const auto& dir = folder.path();
    ASSERT_FALSE(dir.empty());
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"stringtable {\n 1 \"a\"\n 1 \"b\"\n}\n", "bad.rc:3: string 1 is defined twice"},
        {"rcdata 1 { u8 300 }\n", "bad.rc:1: the number does not fit u8"},
        {"menu 100 {}\n", "bad.rc:1: unknown statement 'menu'"},
        {"dialog 100 {}\n", "bad.rc:1: END expected"},
        {"# a dialog\ndialog 100\nDIALOGEX 0, 0, 10, 10\nBEGIN\n  BOGUS 1\nEND\n",
         "bad.rc:5: dialog: "},
        {"bitmap 1 file \"missing.png\"\n", "cannot read"},
        {"rcdata 1 { str \"open\n}", "bad.rc:1: unterminated string"},
        {"rcdata 1 file \"missing.bin\"\n", "cannot read"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file, whose name bad.rc is part of the expected messages.
        std::ofstream(dir / "bad.rc") << c.source;
        std::string out;
        int rc = testing_support::RunProgram(
            std::string(PPDUI_BINARY_DIR) + "/bin/ppdui_rc",
            {"-o", (dir / "out.cpp").string(), (dir / "bad.rc").string()}, &out);
        EXPECT_EQ(rc, 1) << c.source;
        // Only a part of the output is matched, because some messages go on with text the table
        // leaves out, such as the file that cannot be read.
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

}  // namespace
