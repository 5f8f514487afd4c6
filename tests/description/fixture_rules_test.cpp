// Small fixture files, each showing one rule of the reader.
#include <gtest/gtest.h>

#include <functional>

#include "description/queries.h"
#include "description_test_support.h"

namespace {

using namespace description;
using namespace description_test;

TEST(FixtureRules, EachFileShowsOneRule) {
    struct Case {
        const char* file;
        int result;
        std::size_t line;
        std::function<void(const PackedDescription*)> check;
    };
    const Case cases[] = {
        {"comment-lines.ppd", PARSE_OK, 0,
         [](const PackedDescription* d) { EXPECT_EQ(Str(d, d->nickName), "Rule Printer"); }},
        {"option-keyword-41.ppd", PARSE_ABORT, 3, nullptr},
        {"option-keyword-40.ppd", PARSE_OK, 0,
         [](const PackedDescription* d) { EXPECT_EQ(OptionCount(d, Slot(d, kPageSize)), 1u); }},
        {"multiline-invocation.ppd", PARSE_OK, 0,
         [](const PackedDescription* d) {
             EXPECT_EQ(
                 Str(d, OptionAs<PackedPageSizeOption>(Option(d, "PageSize", "A4"))->invocation),
                 "%!\r\n<</PageSize [595 842]>>\n setpagedevice");
         }},
        {"hex-translation-new-option.ppd", PARSE_ABORT, 2, nullptr},
        {"unquoted-slash.ppd", PARSE_OK, 0,
         [](const PackedDescription* d) { EXPECT_EQ(Slot(d, kPageSize)->defaultOption, 1u); }},
        {"default-outside-block.ppd", PARSE_OK, 0,
         [](const PackedDescription* d) { EXPECT_EQ(Feature(d, "Finish")->defaultOption, 0u); }},
        {"installable-group.ppd", PARSE_OK, 0,
         [](const PackedDescription* d) {
             EXPECT_EQ(Feature(d, "Feeder")->installable, 1u);
             EXPECT_EQ(Feature(d, "Feeder")->defaultOption, 1u);
             EXPECT_EQ(Feature(d, "Stapler")->installable, 0u);
             EXPECT_EQ(Str(d, FirstFeature(d)->name), "Stapler");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ReadOutcome outcome;
        Block b = Parse(FixtureText(c.file), &outcome);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.line, c.line);
        ASSERT_EQ(b != nullptr, c.result == PARSE_OK);
        if (c.check) c.check(b.get());
    }
}

}  // namespace
