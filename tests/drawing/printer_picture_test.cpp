// The printer picture's overlays per model family and variant, in drawing order.
#include "drawing_fixture.h"

using namespace drawing_test;
using sheets::kDestinationKind;
using sheets::SubPageView;

namespace {

class PrinterPicture : public DrawingTest {
  protected:
    std::vector<int> Drawn(UINT id) {
        const SubPageView view{kDestinationKind, nullptr};
        return Ids(Draw(id, view, ODA_DRAWENTIRE, 0, 160, 250));
    }
};

constexpr UINT kBasic = 168;
constexpr UINT kDestination = 405;
constexpr UINT kAccessories = 428;

TEST_F(PrinterPicture, OverlaysByFamilyAndVariant) {
    struct Case {
        const char* name;
        BYTE family;
        WORD options;
        short source, destination, protect;
        UINT control;
        std::vector<int> ids;
    } cases[] = {
        {"family 0 bare", 0, 0x00, 7, 0, 0, kBasic, {13118}},
        {"family 0 tray, tray 2", 0, 0x01, 2, 0, 0, kBasic, {13118, 13119, 13132}},
        {"family 0 no tray, tray 2", 0, 0x00, 2, 0, 0, kBasic, {13118}},
        {"family 0 MP tray", 0, 0x01, 258, 0, 0, kBasic, {13118, 13119, 13136}},
        {"family 0 accessories", 0, 0x01, 1, 0, 0, kAccessories, {13118, 13119}},
        {"family 1 bare", 1, 0x00, 7, 0, 0, kBasic, {13118, 13138}},
        {"family 1 everything on Basic",
         1,
         0x70F7,
         1,
         3,
         0,
         kBasic,
         {13118, 13119, 13120, 13121, 13124, 13179, 13180, 13181, 13182, 13127, 13128, 13156, 13131,
          13141}},
        {"family 1 accessories",
         1,
         0x1003,
         1,
         0,
         0,
         kAccessories,
         {13118, 13119, 13120, 13124, 13153}},
        {"family 1 feeder source",
         1,
         0x0060,
         265,
         0,
         0,
         kBasic,
         {13118, 13180, 13181, 13138, 13184}},
        {"family 1 all bins, none protected",
         1,
         0x4000,
         7,
         -1,
         0,
         kBasic,
         {13118, 13138, 13128, 13139, 13140, 13141, 13142, 13143, 13144, 13145, 13146, 13147,
          13148}},
        {"family 1 bins below the protected one",
         1,
         0x2000,
         7,
         -2,
         3,
         kBasic,
         {13118, 13138, 13127, 13139, 13140}},
        {"family 1 bin 10 needs the large unit", 1, 0x2000, 7, 10, 0, kBasic, {13118, 13127}},
        {"family 1 destination", 1, 0x5000, 7, 7, 0, kDestination, {13157, 13158, 13167, 13175}},
        {"family 1 destination standard", 1, 0x0000, 7, 0, 0, kDestination, {13157, 13168}},
        {"family 2 finisher to standard", 2, 0x0060, 7, 0, 0, kBasic, {13118, 13150}},
        {"family 2 finisher elsewhere", 2, 0x0020, 7, -3, 0, kDestination, {13118, 13149}},
        {"family 2 options",
         2,
         0x101F,
         256,
         2,
         0,
         kBasic,
         {13118, 13120, 13122, 13126, 13130, 13134, 13140}},
        {"family 2 stacker and duplex",
         2,
         0x1009,
         258,
         -1,
         0,
         kBasic,
         {13118, 13138, 13120, 13129, 13130, 13137, 13139, 13140, 13141, 13142}},
        {"family 2 accessories", 2, 0x0048, 7, 0, 0, kAccessories, {13118, 13125, 13123}},
        {"family 2 user size without trays", 2, 0x0000, 256, 5, 0, kBasic, {13118}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().priv.modelFlags = static_cast<BYTE>(0x1C | c.family);
        settings().priv.installedOptions = c.options;
        settings().dm.dmDefaultSource = c.source;
        settings().priv.outputDestination = c.destination;
        settings().priv.mailboxProtect = c.protect;
        EXPECT_EQ(Drawn(c.control), c.ids);
    }
}

// Every overlay lies on the base picture at its origin.
TEST_F(PrinterPicture, OverlaysAtTheOriginAndTheCopiesPictureRedrawnAfter) {
    settings().priv.installedOptions = 0x0003;
    const sheets::DrawTrace trace = Draw(kBasic, {}, ODA_DRAWENTIRE, 0, 160, 250);
    ASSERT_GT(trace.bitmaps.size(), 1u);
    for (const sheets::DrawnBitmap& b : trace.bitmaps) {
        EXPECT_EQ(b.place.left, 0);
        EXPECT_EQ(b.place.top, 0);
    }
    EXPECT_EQ(trace.invalidated, std::vector<int>{167});
    EXPECT_TRUE(Draw(kAccessories).invalidated.empty());
}

}  // namespace
