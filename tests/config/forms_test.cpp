// The description's paper sizes as printer forms: installation once, and the upgrade
// that replaces user forms of the same names.
#include <gtest/gtest.h>

#include <string>

#include "config/forms.h"
#include "config/printer_values.h"
#include "installed_printer.h"

using namespace settings;
using namespace config;

namespace {

PaperFacts Paper(const char* keyword, const char* translation, LONG w, LONG h) {
    PaperFacts p;
    p.keyword = keyword;
    p.translation = translation;
    p.width = w;
    p.height = h;
    return p;
}

DescriptionFacts Facts() {
    DescriptionFacts f;
    f.hasPageSize = true;
    f.pageSizes = {Paper("LetterX", "Letter Wide Test", 612 * 256, 792 * 256),
                   Paper("Kw31", "", 500 * 256, 700 * 256),
                   Paper("Long", "A name of forty characters for the tests", 100 * 256, 100 * 256),
                   Paper("Custom", "Custom", 0, 0)};
    return f;
}

class FormsTest : public testing_support::InstalledPrinterTest {
  protected:
    const FORM_INFO_1W* Find(const FormList& list, std::u16string_view name) {
        for (DWORD i = 0; i < list.count; ++i)
            if (list.forms()[i].pName == name) return &list.forms()[i];
        return nullptr;
    }
    void AddUserForm(std::u16string name) {
        FORM_INFO_1W user{};
        user.Flags = FORM_USER;
        user.pName = name.data();
        user.Size = {1000, 2000};
        user.ImageableArea = {0, 0, 1000, 2000};
        ASSERT_TRUE(AddFormW(printer(), 1, reinterpret_cast<LPBYTE>(&user)));
    }
    DWORD Marker() {
        DWORD v = 12345;
        return ReadPrinterDword(printer(), u"Forms?", v) ? v : 12345;
    }
};

TEST_F(FormsTest, PaperSizesBecomePrinterFormsOnce) {
    EXPECT_EQ(FormMicrons(612 * 256), 215899);
    EXPECT_EQ(FormMicrons(792 * 256), 279399);

    ASSERT_TRUE(InstallForms(printer(), Facts()));
    EXPECT_EQ(Marker(), 2u);
    FormList list = EnumPrinterForms(printer());
    const FORM_INFO_1W* wide = Find(list, u"Letter Wide Test");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->Flags, FORM_PRINTER);
    EXPECT_EQ(wide->Size.cx, 215899);
    EXPECT_EQ(wide->Size.cy, 279399);
    EXPECT_EQ(wide->ImageableArea.left, 0);
    EXPECT_EQ(wide->ImageableArea.right, 215899);
    EXPECT_EQ(wide->ImageableArea.bottom, 279399);
    EXPECT_NE(Find(list, u"Kw31"), nullptr);  // no translation: the keyword
    EXPECT_NE(Find(list, u"A name of forty characters for "), nullptr);  // cut to 31
    EXPECT_EQ(Find(list, u"Custom"), nullptr);                           // no size

    // Installed: a second call adds nothing, even forms removed meanwhile.
    ASSERT_TRUE(DeleteFormW(printer(), u"Kw31"));
    InstallForms(printer(), Facts());
    EXPECT_EQ(Find(EnumPrinterForms(printer()), u"Kw31"), nullptr);
}

TEST_F(FormsTest, NoPageSizeFeatureLeavesTheMarkerUnwritten) {
    DeletePrinterDataW(printer(), u"Forms?");
    DescriptionFacts f;
    EXPECT_TRUE(InstallForms(printer(), f));
    EXPECT_EQ(Marker(), 12345u);
}

TEST_F(FormsTest, UpgradeReplacesUserFormsOfTheSameName) {
    DeletePrinterDataW(printer(), u"Forms?");
    AddUserForm(u"Kw31");

    // Without the marker the upgrade leaves everything alone.
    UpgradeForms(printer(), Facts());
    EXPECT_EQ(Find(EnumPrinterForms(printer()), u"Kw31")->Flags, FORM_USER);
    EXPECT_EQ(Marker(), 12345u);

    ASSERT_TRUE(SetPrinterDword(printer(), u"Forms?", 2));
    UpgradeForms(printer(), Facts());
    FormList list = EnumPrinterForms(printer());
    const FORM_INFO_1W* form = Find(list, u"Kw31");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Flags, FORM_PRINTER);
    EXPECT_EQ(form->Size.cx, FormMicrons(500 * 256));
    EXPECT_EQ(Marker(), 2u);
}

TEST_F(FormsTest, UpgradeWithoutMatchingUserFormsChangesNothing) {
    ASSERT_TRUE(SetPrinterDword(printer(), u"Forms?", 7));
    AddUserForm(u"Someone's own");
    UpgradeForms(printer(), Facts());
    EXPECT_EQ(Marker(), 7u);
    EXPECT_EQ(Find(EnumPrinterForms(printer()), u"Letter Wide Test"), nullptr);
}

}  // namespace
