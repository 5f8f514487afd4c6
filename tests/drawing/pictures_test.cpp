// The pictures chosen from the settings, read from what the drawing operation draws.
#include "drawing_fixture.h"

using namespace drawing_test;
using sheets::kDuplexKind;
using sheets::kNoSubPage;
using sheets::SubPageView;

namespace {

using Pictures = DrawingTest;

TEST_F(Pictures, PagePictureByOrientationScalingAndPagesPerSheet) {
    struct Case {
        short orientation;
        BYTE scaling;
        WORD percent;
        short pages;
        int id;
    } cases[] = {
        {1, 0, 100, 1, 13066},   {2, 0, 100, 1, 13076},   {1, 0, 100, -36, 13066},
        {2, 0, 100, -36, 13066}, {1, 0, 100, 3, 13066},   {1, 0, 100, 0, 13066},
        {2, 0, 100, 0, 13076},   {1, 0, 100, 2, 13067},   {2, 0, 100, 25, 13081},
        {1, 0, 100, -4, 13072},  {2, 0, 100, -25, 13085}, {1, 2, 25, 1, 13046},
        {2, 2, 49, 1, 13047},    {1, 2, 60, 4, 13048},    {2, 2, 99, 1, 13051},
        {1, 2, 100, 1, 13052},   {2, 1, 40, 1, 13053},    {1, 2, 20, 4, 13068},
        {2, 2, 120, 1, 13076},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << " " << int(c.scaling) << " "
                                        << c.percent << " " << c.pages);
        settings().dm.dmOrientation = c.orientation;
        settings().priv.scalingMode = c.scaling;
        settings().priv.scalePercent = c.percent;
        settings().priv.pagesPerSheet = c.pages;
        EXPECT_EQ(Ids(Draw(166)), std::vector<int>{c.id});
    }
}

TEST_F(Pictures, CopiesPictureOnlyFromTwoCopies) {
    struct Case {
        short copies, collate;
        std::vector<int> ids;
    } cases[] = {{1, 1, {}}, {0, 0, {}}, {2, 1, {13054}}, {5, 0, {13055}}};
    for (const Case& c : cases) {
        settings().dm.dmCopies = c.copies;
        settings().dm.dmCollate = c.collate;
        EXPECT_EQ(Ids(Draw(167)), c.ids) << c.copies;
        EXPECT_TRUE(handled_);
    }
}

TEST_F(Pictures, QualityPictureWithTheFamilyTwoShift) {
    struct Case {
        BYTE family;
        short dpi, tonerSave;
        std::vector<int> ids;
    } cases[] = {
        {1, 1200, 0, {13060}}, {1, 1200, 1, {13060}}, {1, 600, 0, {13062}}, {1, 600, 1, {13063}},
        {0, 300, 0, {13064}},  {1, 300, 1, {13065}},  {2, 1200, 0, {}},     {2, 600, 0, {13060}},
        {2, 600, 1, {13061}},  {2, 300, 1, {13063}},  {1, 400, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.family) << " " << c.dpi << " " << c.tonerSave);
        settings().priv.modelFlags = static_cast<BYTE>(0x1C | c.family);
        settings().dm.dmPrintQuality = c.dpi;
        settings().priv.tonerSave = c.tonerSave;
        EXPECT_EQ(Ids(Draw(234)), c.ids);
    }
}

TEST_F(Pictures, DuplexPictureBySheetShapeAndFlipType) {
    const SubPageView duplex{kDuplexKind, nullptr};
    struct Case {
        short orientation, pages;
        WORD flags;
        std::vector<int> ids;
    } cases[] = {
        {1, 1, 0x000, {13087}}, {2, 1, 0x003, {13094}}, {2, 2, 0x000, {13087}},
        {1, 2, 0x000, {13094}}, {1, 1, 0x100, {13088}}, {1, 1, 0x105, {13093}},
        {2, 2, 0x302, {13090}}, {2, 1, 0x100, {13095}}, {1, 2, 0x104, {13099}},
        {2, 4, 0x101, {13096}}, {0, 1, 0x100, {}},      {1, 1, 0x106, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << " " << c.pages << " " << c.flags);
        settings().dm.dmOrientation = c.orientation;
        settings().priv.pagesPerSheet = c.pages;
        settings().priv.duplexFlags = c.flags;
        EXPECT_EQ(Ids(Draw(254, duplex)), c.ids);
    }
    // Not drawn while another sub-page shows.
    settings().dm.dmOrientation = 1;
    EXPECT_TRUE(Draw(254, SubPageView{kNoSubPage, nullptr}).bitmaps.empty());
    EXPECT_TRUE(handled_);
}

TEST_F(Pictures, FixedBitmapsAndControlsLeftToThePlatform) {
    EXPECT_EQ(Ids(Draw(377)), std::vector<int>{13151});
    EXPECT_EQ(Ids(Draw(467)), std::vector<int>{13101});
    EXPECT_EQ(Ids(Draw(527)), std::vector<int>{13152});
    Draw(1);
    EXPECT_FALSE(handled_);
    Draw(169);
    EXPECT_FALSE(handled_);
}

}  // namespace
