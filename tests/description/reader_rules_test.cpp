// Rules of the statement grammar and the dispatch, each shown by a few lines of PPD.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "description/checksum.h"
#include "description/queries.h"
#include "description/statement.h"
#include "description_test_support.h"

namespace {

using namespace description;
using namespace description_test;

// Feeds short PPD texts to the parser and checks which statements take effect, which are dropped
// and which stop the reading. A dropped statement leaves the rest of the text in force; an abort
// gives no block and reports its line through ReadOutcome. Later tests take the same path for open
// UI blocks, for constraints that name features before they exist, and for the checksum over the
// raw text.
std::string NickNameOf(const std::string& text) {
    Block b = Parse(text);
    // The marker keeps a refused text apart from one that was read but set no nickname, which
    // gives an empty string.
    return b ? Str(b.get(), b->nickName) : "<refused>";
}

TEST(ReaderRules, WhichLinesHoldStatements) {
    struct Case {
        const char* text;
        const char* nickName;
    };
    // A statement must start with * in the first column, and its quote must close. The first good
    // NickName wins, and a dropped one leaves room for a later one, as after ^Symbol. Hex in angle
    // brackets is decoded within quoted text: <41>B<4344> gives A, B and CD. A blank inside the
    // brackets or an odd number of digits drops the statement, while a missing > at the end of the
    // value is accepted.
    const Case cases[] = {
        {"*NickName: \"Plain\"\n", "Plain"},
        {" *NickName: \"Indented\"\n", ""},
        {"*% *NickName: \"In a comment\"\n", ""},
        {"%*NickName: \"Percent first\"\n", ""},
        {"*NickName: \"Unfinished", ""},
        {"*NickName: Unquoted/Translation\n", "Unquoted"},
        {"*NickName: \"First\"\n*NickName: \"Second\"\n", "First"},
        {"*NickName: ^Symbol\n*NickName: \"After the symbol\"\n", "After the symbol"},
        {"*NickName A: \"With option\"\n", ""},
        {"*NickName\n", ""},
        {"*NickName:\"\"\n", ""},
        {"*?NickName: \"Query\"\n", ""},
        {"*NickName: \"<41>B<4344>\"\n", "ABCD"},
        {"*NickName: \"<41 42>\"\n*NickName: \"Hex fixed\"\n", "Hex fixed"},
        {"*NickName: \"<414>\"\n", ""},
        {"*NickName: \"<4142\"\n", "AB"},
        {"\r\n\r\n*NickName: \"CRLF\"\r\n", "CRLF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NickNameOf(c.text), c.nickName) << c.text;
}

TEST(ReaderRules, QuotedValueKeepsLineEnds) {
    // Inside quotes the line ends stay as written, CR LF and bare LF alike, and a slash does not
    // start a translation.
    Block b = Parse("*PageSize A4: \"line one\r\nline two\nend/slash\"\n");
    ASSERT_TRUE(b);
    auto* o = OptionAs<PackedPageSizeOption>(Option(b.get(), "PageSize", "A4"));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Str(b.get(), o->invocation), "line one\r\nline two\nend/slash");
}

TEST(ReaderRules, NameLengths) {
    const std::string forty(40, 'k');
    const std::string fortyOne(41, 'k');
    struct Case {
        std::string text;
        int result;
    };
    // The limit of 40 characters holds for option names, translations and keywords, even a keyword
    // the parser does not know. One character more stops the whole read instead of dropping the
    // line.
    const Case cases[] = {
        {"*PageSize " + forty + ": \"x\"\n", PARSE_OK},
        {"*PageSize " + fortyOne + ": \"x\"\n", PARSE_ABORT},
        {"*PageSize A4/" + forty + ": \"x\"\n", PARSE_OK},
        {"*PageSize A4/" + fortyOne + ": \"x\"\n", PARSE_ABORT},
        {"*" + forty + ": \"x\"\n", PARSE_OK},
        {"*" + fortyOne + ": \"x\"\n", PARSE_ABORT},
    };
    for (const Case& c : cases) {
        ReadOutcome outcome;
        Block b = Parse(c.text, &outcome);
        EXPECT_EQ(outcome.result, c.result) << c.text;
        EXPECT_EQ(b != nullptr, c.result == PARSE_OK) << c.text;
        if (c.result == PARSE_ABORT) {
            EXPECT_EQ(outcome.line, 1u);
        }
    }
    Block b = Parse("*PageSize " + forty + ": \"x\"\n");
    EXPECT_NE(Option(b.get(), "PageSize", forty.c_str()), nullptr);
}

TEST(ReaderRules, RefusalNamesTheCulpritsLine) {
    // The statement with a 41-character option keyword is on line 5 whatever the line
    // ends, the blank lines and the multi-line values before it.
    const std::string bad = "*PageSize " + std::string(41, 'k') + ": \"x\"";
    const std::string cases[] = {
        "*NickName: \"n\"\n\n\n\n" + bad + "\n",
        "*NickName: \"n\"\r\n\r\n\r\n\r\n" + bad + "\r\n",
        "*NickName: \"n\"\r\r\r\r" + bad + "\r",
        "*NickName: n\r\n\r\n*% comment\r\n\r\n" + bad + "\r\n",
        "*PageSize A4: \"one\r\ntwo\nthree\"\n\n" + bad + "\n",
        "*NickName: \"n\"\n\n  \n\t\n" + bad,
    };
    for (const std::string& text : cases) {
        ReadOutcome outcome;
        EXPECT_FALSE(Parse(text, &outcome)) << text;
        EXPECT_EQ(outcome.result, PARSE_ABORT) << text;
        EXPECT_EQ(outcome.line, 5u) << text;
    }
}

TEST(ReaderRules, HexErrorInTranslation) {
    // Dropped when the option exists, fatal when the statement would create it.
    Block kept = Parse("*PageSize A4: \"a\"\n*PageSize A4/<4>: \"b\"\n");
    ASSERT_TRUE(kept);
    auto* o = Option(kept.get(), "PageSize", "A4");
    EXPECT_EQ(o->translation, 0u);
    ReadOutcome outcome;
    EXPECT_FALSE(Parse("*NickName: \"n\"\n*PageSize A4/<4>: \"b\"\n", &outcome));
    EXPECT_EQ(outcome.result, PARSE_ABORT);
    EXPECT_EQ(outcome.line, 2u);
    // A translation given later is stored (hex-decoded) when the option had none.
    Block later = Parse("*PageSize A4: \"a\"\n*PageSize A4/Size<2041>: \"b\"\n");
    // <2041> decodes to a blank and an A, which follow the plain text Size.
    EXPECT_EQ(Str(later.get(), Option(later.get(), "PageSize", "A4")->translation), "Size A");
}

TEST(ReaderRules, RowRules) {
    struct Case {
        const char* text;
        bool defined;
    };
    // Each line defines the A4 page size only when it satisfies the PageSize row.
    const Case cases[] = {
        {"*PageSize A4: \"q\"\n", true},
        {"*PageSize A4: unquoted\n", false},
        {"*PageSize: \"no option\"\n", false},
        {"*PageSize A4: ^sym\n", false},
        {"*PageSize A4\n", false},
    };
    for (const Case& c : cases) {
        Block b = Parse(c.text);
        ASSERT_TRUE(b) << c.text;
        EXPECT_EQ(Option(b.get(), "PageSize", "A4") != nullptr, c.defined) << c.text;
    }
    // End takes anything, also a symbol; the others drop it.
    EXPECT_TRUE(Parse("*End: ^anything\n*End\n"));
    Block sym = Parse("*LanguageLevel: ^2\n*LanguageLevel: \"2\"\n");
    EXPECT_EQ(sym->languageLevel, 2u);
    // A single-use row is marked only by a handled statement.
    Block retry = Parse("*LanguageLevel: \"x\"\n*LanguageLevel: \"3\"\n*LanguageLevel: \"2\"\n");
    // "x" is not a number and leaves the row free, "3" is stored and marks it, and "2" then comes
    // too late.
    EXPECT_EQ(retry->languageLevel, 3u);
}

TEST(ReaderRules, OpenGenericFeature) {
    Block b = Parse(
        "*OpenUI *Foo/Foo Text: PickMany\n"
        "*DefaultFoo: B\n"
        "*Foo A/Alpha: \"a\"\n"
        "*Foo B: \"<41>\"\n"
        "*CloseUI: *Bar\n"
        "*Foo C: \"c\"\n"
        "*CloseUI: *Foo\n"
        "*Foo D: \"d\"\n"
        "*DefaultFoo: C\n");
    ASSERT_TRUE(b);
    const PackedFeature* foo = Feature(b.get(), "Foo");
    ASSERT_NE(foo, nullptr);
    EXPECT_EQ(foo->uiType, 2);
    EXPECT_EQ(Str(b.get(), foo->translation), "Foo Text");
    // Closing *Bar leaves Foo open, so C still counts beside A and B.
    EXPECT_EQ(OptionCount(b.get(), foo), 3u);  // D came after the block closed
    // The default was named before option B was read, so it has to be matched once the option is
    // there; B is position 1. The *DefaultFoo after the close does not change it.
    EXPECT_EQ(foo->defaultOption, 1u);
    EXPECT_EQ(Str(b.get(), OptionAs<PackedPlainOption>(Option(b.get(), "Foo", "B"))->invocation),
              "<41>");

    // A JCL block hex-decodes its options, and also those of Collate while it is open.
    Block jcl = Parse(
        "*JCLOpenUI *JCLFoo: PickOne\n*JCLFoo On: \"<41>\"\n*Collate True: \"<42>\"\n"
        "*JCLCloseUI: *JCLFoo\n*Collate False: \"<43>\"\n");
    ASSERT_TRUE(jcl);
    EXPECT_EQ(
        Str(jcl.get(), OptionAs<PackedPlainOption>(Option(jcl.get(), "JCLFoo", "On"))->invocation),
        "A");
    EXPECT_EQ(Str(jcl.get(),
                  OptionAs<PackedPlainOption>(Option(jcl.get(), "Collate", "True"))->invocation),
              "B");
    // The JCL block is closed by now, so the same keyword keeps its hex as text.
    EXPECT_EQ(Str(jcl.get(),
                  OptionAs<PackedPlainOption>(Option(jcl.get(), "Collate", "False"))->invocation),
              "<43>");
}

TEST(ReaderRules, ManyFeaturesOptionsAndConstraintsFindTheirRecords) {
    // More names than the name table first holds, differing only in their last bytes;
    // a constraint naming features before they exist, and one naming no feature.
    constexpr int kFeatures = 300;
    std::string text = "*UIConstraints: *Feature250 Option2 *Feature3\n";
    for (int f = 0; f < kFeatures; ++f) {
        const std::string name = "Feature" + std::to_string(f);
        text += "*OpenUI *" + name + ": PickOne\n*Default" + name + ": Option1\n";
        for (int o = 0; o < 3; ++o)
            text += "*" + name + " Option" + std::to_string(o) + ": \"" + name + "\"\n";
        // A repeated option is the same option; it adds a translation it lacked.
        text += "*" + name + " Option2/Second: \"again\"\n*CloseUI: *" + name + "\n";
    }
    text += "*UIConstraints: *Feature12 Option1 *Feature299 Option0\n";
    text += "*UIConstraints: *Feature12 Option1 *Feature300 Option0\n";
    Block b = Parse(text);
    ASSERT_TRUE(b);
    for (int f = 0; f < kFeatures; ++f) {
        const std::string name = "Feature" + std::to_string(f);
        // Features keep the order in which the text opened them, so index and name must lead to
        // the same record.
        ASSERT_EQ(FeatureAt(b.get(), static_cast<std::uint32_t>(f)), Feature(b.get(), name.c_str()))
            << name;
        EXPECT_EQ(OptionCount(b.get(), Feature(b.get(), name.c_str())), 3u) << name;
        EXPECT_EQ(Feature(b.get(), name.c_str())->defaultOption, 1u) << name;
        auto* second = OptionAs<PackedPlainOption>(Option(b.get(), name.c_str(), "Option2"));
        ASSERT_NE(second, nullptr) << name;
        // The repeated Option2 line says "again", but the first invocation stays; only the missing
        // translation is filled in.
        EXPECT_EQ(Str(b.get(), second->invocation), name);
        EXPECT_EQ(Str(b.get(), second->translation), "Second");
    }
    const PackedTableHead* table = ConstraintTable(b.get());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->count, 3);
    // The first constraint resolves to features 250 and 3 although it stood before both, and 255
    // marks the option it left out. Feature300 does not exist, as the names end at 299, so the
    // third entry gets -1 in feature1 too, though Feature12 is known; only option1 keeps its
    // value. The entry is still stored, which makes the count 3.
    const std::int16_t expected[3][4] = {{250, 2, 3, 255}, {12, 1, 299, 0}, {-1, 1, -1, -1}};
    for (int i = 0; i < 3; ++i) {
        auto* e = TableEntry<PackedConstraint>(table, i);
        EXPECT_EQ(e->feature1, expected[i][0]) << i;
        EXPECT_EQ(e->option1, expected[i][1]) << i;
        EXPECT_EQ(e->feature2, expected[i][2]) << i;
        EXPECT_EQ(e->option2, expected[i][3]) << i;
    }
}

TEST(ReaderRules, OpenUiOfTableKeywords) {
    // Duplex is built by its own rows: no block opens, and its lines still count.
    Block b = Parse(
        "*OpenUI *Duplex: PickOne\n*Duplex None: \"n\"\n*CloseUI: *Duplex\n"
        "*OpenUI *PageRegion/Region: Boolean\n*CloseUI: *PageRegion\n"
        "*OpenUI *InstalledMemory/Memory: PickOne\n*CloseUI: *InstalledMemory\n");
    ASSERT_TRUE(b);
    EXPECT_EQ(OptionCount(b.get(), Slot(b.get(), kDuplex)), 1u);
    EXPECT_EQ(Slot(b.get(), kDuplex)->translation, 0u);
    EXPECT_EQ(Slot(b.get(), kPageSize)->uiType, 0);
    // *PageRegion is handled in the PageSize slot: its translation lands there, and no feature of
    // its own appears.
    EXPECT_EQ(Str(b.get(), Slot(b.get(), kPageSize)->translation), "Region");
    EXPECT_EQ(Str(b.get(), Slot(b.get(), kVmOption)->translation), "Memory");
    EXPECT_EQ(Feature(b.get(), "PageRegion"), nullptr);
    // Unknown CloseUI names are dropped silently, known ones accepted.
    EXPECT_TRUE(Parse("*CloseUI: *Nothing\n*CloseUI: *PageSize\n"));
}

TEST(ReaderRules, ChecksumOfTheWholeFile) {
    const unsigned char digits[] = "123456789";
    EXPECT_EQ(Crc16(digits, 9), 0x31C3);
    std::string text = "*NickName: \"Sum\"\n*% comment\n";
    Block b = Parse(text);
    EXPECT_EQ(b->ppdChecksum,
              Crc16(reinterpret_cast<const unsigned char*>(text.data()), text.size()));

    // Every length and start, short and long (large inputs are folded many bytes at a
    // time), against the checksum worked out bit by bit.
    auto bitwise = [](const unsigned char* p, std::size_t n) {
        std::uint16_t crc = 0;
        for (std::size_t i = 0; i < n; ++i) {
            crc = static_cast<std::uint16_t>(crc ^ (p[i] << 8));
            for (int bit = 0; bit < 8; ++bit)
                crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        }
        return crc;
    };
    std::vector<unsigned char> bytes(1200);
    std::uint32_t state = 7;
    for (unsigned char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<unsigned char>(state >> 16);
    }
    for (std::size_t start = 0; start < 4; ++start)
        for (std::size_t n = 0; n + start <= bytes.size(); n += (n < 300 ? 1 : 37))
            ASSERT_EQ(Crc16(bytes.data() + start, n), bitwise(bytes.data() + start, n))
                << "start " << start << ", length " << n;
}

}  // namespace
