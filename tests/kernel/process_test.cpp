#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/process.h"
#include "temp_root.h"
#include "wait_until.h"

namespace {

class ProcessTest : public testing_support::TempRootTest {
  protected:
    void SetUp() override {
        TempRootTest::SetUp();
        auto folder = root() / "drive_c/Program Files/Kv Tools";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(std::string(PPDUI_BINARY_DIR) + "/bin/kernel_helper",
                                   folder / "CHILD.EXE");
    }
    std::string ChildOutput() {
        std::ifstream in(root() / "drive_c/child.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    PROCESS_INFORMATION Start(const char16_t* commandLine, DWORD show = SW_SHOWMINNOACTIVE) {
        std::u16string line = commandLine;
        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = static_cast<WORD>(show);
        PROCESS_INFORMATION pi{};
        EXPECT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &si, &pi))
            << GetLastError();
        return pi;
    }
};

TEST_F(ProcessTest, ArgumentsArePassedAsTheyAre) {
    // An unquoted program path with blanks is found by trying its blank-ended prefixes.
    PROCESS_INFORMATION pi = Start(
        u"C:\\Program Files\\Kv Tools\\child.exe echo \"Printer; rm -rf /\" $(id) a\\\"b \"c d\"");
    EXPECT_EQ(WaitForInputIdle(pi.hProcess, testing_support::kPatienceMs), 0u);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, testing_support::kPatienceMs), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(ChildOutput(),
              "arg=Printer; rm -rf /\narg=$(id)\narg=a\"b\narg=c d\nshow=7\n"
              "cmdline=C:\\Program Files\\Kv Tools\\child.exe echo \"Printer; rm -rf /\" $(id) "
              "a\\\"b \"c d\"\n");
    EXPECT_TRUE(CloseHandle(pi.hThread));
    EXPECT_TRUE(CloseHandle(pi.hProcess));
}

TEST_F(ProcessTest, WaitsTimeoutsAndTermination) {
    PROCESS_INFORMATION pi = Start(u"\"C:\\Program Files\\Kv Tools\\CHILD.EXE\" sleep");
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 100), WAIT_TIMEOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));
    EXPECT_EQ(WaitForInputIdle(pi.hProcess, 50), WAIT_TIMEOUT);
    EXPECT_TRUE(TerminateProcess(pi.hProcess, 99));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 99u);
    EXPECT_FALSE(TerminateProcess(pi.hProcess, 1));
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(ProcessTest, WinExecAndMissingPrograms) {
    std::filesystem::copy_file(root() / "drive_c/Program Files/Kv Tools/CHILD.EXE",
                               root() / "drive_c/WINDOWS/System32/helper.exe");
    EXPECT_GT(WinExec("helper echo \"x y\"", SW_SHOWNORMAL), 31u);
    testing_support::WaitUntil([&] {
        return ChildOutput().ends_with("\n") && ChildOutput().find("cmdline") != std::string::npos;
    });
    EXPECT_EQ(ChildOutput(), "arg=x y\nshow=1\ncmdline=helper echo \"x y\"\n");

    std::ofstream(root() / "drive_c/WINDOWS/script.exe") << "#!/bin/sh\necho hi\n";
    EXPECT_EQ(WinExec("C:\\WINDOWS\\none.exe", SW_SHOW), 2u);
    EXPECT_EQ(WinExec("C:\\WINDOWS\\script.exe", SW_SHOW), 11u);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::u16string line = u"script.exe";
    EXPECT_FALSE(CreateProcessW(u"C:\\WINDOWS\\script.exe", line.data(), nullptr, nullptr, FALSE, 0,
                                nullptr, nullptr, &si, &pi));
    EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
}

TEST(CommandLine, SplitTheWayOfThePlatform) {
    struct Case {
        const char16_t* line;
        std::vector<std::u16string> words;
    } cases[] = {
        {u"prog a b", {u"prog", u"a", u"b"}},
        {u"\"C:\\a b\\prog.exe\" \"x y\" z", {u"C:\\a b\\prog.exe", u"x y", u"z"}},
        {u"p a\\\\\\\"b", {u"p", u"a\\\"b"}},      // 2n+1 backslashes and a quote
        {u"p \"a\\\\\" b", {u"p", u"a\\", u"b"}},  // 2n backslashes and a quote
        {u"p a\\\\b", {u"p", u"a\\\\b"}},          // backslashes without a quote
        {u"p \"a\"\"b\"", {u"p", u"a\"b"}},        // "" inside quotes
        {u"C:\\dir\\p.exe\\ x", {u"C:\\dir\\p.exe\\", u"x"}},
    };
    for (const auto& c : cases) {
        int n = 0;
        LPWSTR* argv = CommandLineToArgvW(c.line, &n);
        ASSERT_NE(argv, nullptr);
        std::vector<std::u16string> words(argv, argv + n);
        EXPECT_EQ(words, c.words);
        LocalFree(argv);
    }
}

}  // namespace
