// The resource compiler's id table: its checks, the names it lets sources use
// in place of numbers, and the header and name list it generates.
#include <fstream>
#include <iterator>

#include "resource_ids.h"
#include "temp_root.h"

namespace {

const std::string kCompiler = PPDUI_BINARY_DIR "/bin/ppdui_rc";

class IdTable : public testing_support::TempRootTest {
  protected:
    std::string write(const std::string& name, const std::string& text) {
        auto path = root() / name;
        std::ofstream(path) << text;
        return path.string();
    }
    std::string read(const std::string& name) {
        std::ifstream in(root() / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Compiles `source` with the table `table`; returns the exit code.
    int compile(const std::string& table, const std::string& source, std::string* out) {
        return testing_support::RunProgram(kCompiler,
                                           {"--ids", write("t.ids", table), "-o",
                                            (root() / "out.cpp").string(), write("s.rc", source)},
                                           out);
    }
};

TEST_F(IdTable, BadTablesAreRefusedWithTheirLine) {
    struct Case {
        const char* table;
        const char* message;
    };
    const Case cases[] = {
        {"IDS_ONE 1\nIDS_ONE 2\n", "t.ids:2: 'IDS_ONE' is defined twice"},
        {"# names\nIDS_lower 1\n",
         "t.ids:2: 'IDS_lower' is not an IDD_, IDS_, IDB_, IDC_ or kName name"},
        {"copiesEdit 1\n", "'copiesEdit' is not"},
        {"kCopiesEdit 70000\n", "t.ids:1: '70000' is not a number from 0 to 65535"},
        {"kCopiesEdit -1\n", "'-1' is not a number"},
        {"kCopiesEdit 12 13\n", "t.ids:1: a name and a number were expected"},
        {"kCopiesEdit\n", "a name and a number were expected"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(compile(c.table, "stringtable { 1 \"x\" }\n", &out), 1) << c.table;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

TEST_F(IdTable, SourcesUseNamesWhereTheyWriteNumbers) {
    const std::string table =
        "IDS_TITLE 300\nIDD_FIT 120\nkCollateCheck 101  # a control\nIDB_LOGO 13050\n";
    const std::string named =
        "stringtable { IDS_TITLE \"Title\" }\n"
        "rcdata 7 { u16 kCollateCheck IDS_TITLE }\n"
        "dialog IDD_FIT\nDIALOGEX 0, 0, 100, 50\nBEGIN\n"
        "    AUTOCHECKBOX \"&Collate\", kCollateCheck, 5, 5, 60, 10\n"
        "    CONTROL IDB_LOGO, 20, \"Static\", SS_BITMAP, 5, 20, 20, 20\nEND\n";
    const std::string numbered =
        "stringtable { 300 \"Title\" }\n"
        "rcdata 7 { u16 101 300 }\n"
        "dialog 120\nDIALOGEX 0, 0, 100, 50\nBEGIN\n"
        "    AUTOCHECKBOX \"&Collate\", 101, 5, 5, 60, 10\n"
        "    CONTROL \"#13050\", 20, \"Static\", SS_BITMAP, 5, 20, 20, 20\nEND\n";
    std::string out;
    ASSERT_EQ(compile(table, named, &out), 0) << out;
    const std::string byName = read("out.cpp");
    ASSERT_EQ(compile(table, numbered, &out), 0) << out;
    EXPECT_EQ(byName, read("out.cpp"));  // the same bundle, byte for byte

    // A name the table lacks is an error, not a string resource name.
    for (const char* source : {"stringtable { IDS_NONE \"x\" }\n",
                               "dialog 5\nDIALOGEX 0, 0, 10, 10\nBEGIN\n"
                               "    LTEXT \"a\", kNone, 0, 0, 5, 5\nEND\n"}) {
        EXPECT_EQ(compile(table, source, &out), 1) << source;
    }
}

TEST_F(IdTable, HeaderAndNameListComeFromTheTable) {
    std::string out;
    ASSERT_EQ(testing_support::RunProgram(
                  kCompiler,
                  {"--ids", write("a.ids", "IDS_TITLE 300\nkOk 1\n"), "--ids",
                   write("b.ids", "IDD_FIT 120\n"), "--ids-header", (root() / "ids.h").string(),
                   "--ids-source", (root() / "ids.cpp").string()},
                  &out),
              0)
        << out;
    const std::string header = read("ids.h");
    for (const char* line :
         {"inline constexpr int IDS_TITLE = 300;", "inline constexpr int kOk = 1;",
          "inline constexpr int IDD_FIT = 120;"})
        EXPECT_NE(header.find(line), std::string::npos) << line;
    EXPECT_NE(
        read("ids.cpp").find("{\"IDD_FIT\", 120},\n    {\"IDS_TITLE\", 300},\n    {\"kOk\", 1},"),
        std::string::npos);
}

TEST(IdLookup, FindsTheModulesNamesOnly) {
    EXPECT_EQ(ids::Lookup("IDS_RANGE_MESSAGE"), 389);
    EXPECT_EQ(ids::Lookup("kSampleCollateCheck"), 111);
    EXPECT_EQ(ids::Lookup("IDS_RANGE_MESSAGES"), std::nullopt);
    EXPECT_EQ(ids::Lookup("IDS_RANGE_MESSAG"), std::nullopt);
    EXPECT_EQ(ids::Lookup(""), std::nullopt);
    static_assert(ids::IDS_CHECK_FORM_NOT_IN_TRAY == 40057);
}

}  // namespace
