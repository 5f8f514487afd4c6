#include <gtest/gtest.h>

#include <string>

#include "platform/atoms.h"
#include "platform/error.h"
#include "temp_root.h"

namespace {

class AtomsTest : public testing_support::TempRootTest {
  protected:
    // Runs the helper program in a process of its own and returns the atom it printed.
    ATOM InOtherProcess(const char* verb, const std::string& arg) {
        std::string out;
        int rc = testing_support::RunProgram(std::string(PPDUI_BINARY_DIR) + "/bin/kernel_helper",
                                             {verb, arg}, &out);
        EXPECT_EQ(rc, 0) << out;
        return static_cast<ATOM>(std::stoul(out));
    }
};

TEST_F(AtomsTest, CountedAndSharedBetweenProcesses) {
    ATOM a = GlobalAddAtomW(u"KvQuickPrint");
    EXPECT_GE(a, MAXINTATOM);
    EXPECT_EQ(GlobalAddAtomW(u"KVQUICKPRINT"), a);  // same name without case: counted again
    EXPECT_EQ(InOtherProcess("atom-find", "kvquickprint"), a);
    ATOM b = InOtherProcess("atom-add", "Detector");
    EXPECT_NE(b, a);
    EXPECT_EQ(GlobalFindAtomW(u"detector"), b);
    WCHAR name[32];
    EXPECT_EQ(GlobalGetAtomNameW(b, name, 32), 8u);
    EXPECT_EQ(std::u16string(name), u"Detector");

    // Two adds need two deletes.
    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    EXPECT_EQ(GlobalFindAtomW(u"KvQuickPrint"), a);
    EXPECT_EQ(InOtherProcess("atom-delete", std::to_string(a)), 0);
    EXPECT_EQ(GlobalFindAtomW(u"KvQuickPrint"), 0);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GlobalDeleteAtom(a), a);  // no longer there
    // A freed number is used again.
    EXPECT_EQ(GlobalAddAtomW(u"Other"), a);
}

TEST_F(AtomsTest, IntegerAtomsAndBadNames) {
    EXPECT_EQ(GlobalAddAtomW(u"#123"), 123);
    EXPECT_EQ(GlobalAddAtomW(MAKEINTATOM(77)), 77);
    EXPECT_EQ(GlobalFindAtomW(u"#123"), 123);
    EXPECT_EQ(GlobalDeleteAtom(123), 0);
    EXPECT_EQ(GlobalAddAtomW(u"#49152"), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GlobalAddAtomW(std::u16string(256, u'a').c_str()), 0);
    EXPECT_EQ(GlobalAddAtomW(u""), 0);
}

}  // namespace
