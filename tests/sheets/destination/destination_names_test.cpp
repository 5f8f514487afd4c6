// The names of mailbox users and user settings: which are valid and how they are
// trimmed.
#include <gtest/gtest.h>

#include <string>

#include "sheets/destination/mailbox_names.h"

namespace {

// Runs CheckMailboxName over short names that each hold one forbidden character, then over a table
// of names and length limits. The function trims the name it is handed in place, so an accepted
// name must give both the right verdict and the right remaining text.
TEST(MailboxNames, ValidityAndTrimming) {
    struct Case {
        std::u16string name;
        int maximum;
        bool valid;
        std::u16string kept;
    } cases[] = {
        {u"J.Smith", 25, true, u"J.Smith"},
        {u"  Anne Lee\t", 25, true, u"Anne Lee"},
        {u"a", 25, true, u"a"},
        {std::u16string(25, u'x'), 25, true, std::u16string(25, u'x')},
        {std::u16string(26, u'x'), 25, false, {}},
        {std::u16string(80, u'y'), 80, true, std::u16string(80, u'y')},
        {std::u16string(81, u'y'), 80, false, {}},
        {u"", 25, false, {}},
        {u". .", 25, false, {}},
        {u"...", 25, false, {}},
        {u"\t", 25, false, {}},
        {u"a;b", 25, false, {}},
        {u"team *", 80, false, {}},
        {u"x=y", 80, false, {}},
        {u"[x]", 80, false, {}},
    };
    for (const std::u16string bad : {u"\"", u"+", u",", u"/", u"<", u">", u"?", u"|"})
        EXPECT_FALSE([&] {
            // The leading "a" is a valid name by itself, so the added character alone causes the
            // refusal.
            std::u16string name = u"a" + bad;
            return sheets::CheckMailboxName(name, 25);
        }()) << std::string(bad.begin(), bad.end());
    for (const Case& c : cases) {
        std::u16string name = c.name;
        EXPECT_EQ(sheets::CheckMailboxName(name, c.maximum), c.valid)
            << std::string(c.name.begin(), c.name.end());
        // A refused name may be left in whatever state, since its text is not compared.
        if (c.valid) {
            EXPECT_EQ(name, c.kept);
        }
    }
}

}  // namespace
