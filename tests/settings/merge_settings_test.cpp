// Merging a caller's settings into the current settings.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "settings/default_settings.h"
#include "settings/merge_settings.h"
#include "settings/settings_text.h"

using namespace settings;

namespace {

DescriptionFacts Facts() {
    DescriptionFacts f;
    f.defaultResolution = 600;
    f.resolutions = {300, 600, 1200};
    f.duplexHasOptions = true;
    f.printerCaps = 0x8000;
    f.ppdChecksum = 0x4444;
    f.documentFeatureCount = 2;
    f.documentDefaults[0] = 1;
    f.documentDefaults[1] = 255;
    return f;
}

std::unique_ptr<DriverDevmode> Defaults(const DescriptionFacts& f = Facts()) {
    auto d = std::make_unique<DriverDevmode>();
    BuildDefaultSettingsFrom(*d, u"Model", f, true, true, {});
    return d;
}

// A caller's record: our own defaults with some public fields marked.
std::unique_ptr<DriverDevmode> Incoming(DWORD fields) {
    auto d = Defaults();
    d->dm.dmFields = fields;
    return d;
}

int Merge(DriverDevmode& current, const DriverDevmode& in, const DescriptionFacts& f = Facts(),
          bool own = true) {
    return MergeSettingsFrom(current, &in.dm, f, own, {});
}

TEST(MergeSettings, NullIncomingChangesNothing) {
    auto c = Defaults();
    auto before = *c;
    EXPECT_EQ(MergeSettingsFrom(*c, nullptr, Facts(), true, {}), 1);
    EXPECT_EQ(std::memcmp(c.get(), &before, sizeof before), 0);
}

TEST(MergeSettings, ScaleOrientationAndSource) {
    struct Case {
        SHORT scale;
        SHORT orientation;
        SHORT expectedScale;
        SHORT expectedOrientation;
    } cases[] = {
        {0, 2, 100, 2}, {1000, 1, 1000, 1}, {1001, 3, 100, 1}, {-5, 0, 100, 1}, {1, 2, 1, 2}};
    for (const Case& k : cases) {
        auto c = Defaults();
        auto in = Incoming(DM_SCALE | DM_ORIENTATION | DM_DEFAULTSOURCE);
        in->dm.dmScale = k.scale;
        in->dm.dmOrientation = k.orientation;
        in->dm.dmDefaultSource = 12345;
        ASSERT_EQ(Merge(*c, *in), 1);
        EXPECT_EQ(c->dm.dmScale, k.expectedScale);
        EXPECT_EQ(c->dm.dmOrientation, k.expectedOrientation);
        EXPECT_EQ(c->dm.dmDefaultSource, 12345);  // taken whatever its value
    }
}

TEST(MergeSettings, UserPaperLengthBecomesCustomLength) {
    auto c = Defaults();
    auto in = Incoming(DM_PAPERLENGTH | DM_PAPERSIZE);
    in->dm.dmPaperSize = 256;
    in->dm.dmPaperLength = 2970;
    ASSERT_EQ(Merge(*c, *in), 1);
    EXPECT_EQ(c->priv.customLength, 2970);
    EXPECT_EQ(c->dm.dmPaperSize, 256);
    EXPECT_TRUE(c->dm.dmFields & DM_PAPERSIZE);
    EXPECT_FALSE(c->dm.dmFields & (DM_PAPERLENGTH | DM_FORMNAME));
}

TEST(MergeSettings, PaperSizeOrFormName) {
    auto c = Defaults();
    auto in = Incoming(DM_PAPERSIZE | DM_FORMNAME);
    in->dm.dmPaperSize = 5;
    ASSERT_EQ(Merge(*c, *in), 1);
    EXPECT_EQ(c->dm.dmPaperSize, 5);
    EXPECT_FALSE(c->dm.dmFields & DM_FORMNAME);

    auto c2 = Defaults();
    auto in2 = Incoming(DM_FORMNAME);
    SetWideField(in2->dm.dmFormName, u"Legal");
    ASSERT_EQ(Merge(*c2, *in2), 1);
    EXPECT_EQ(WideField(c2->dm.dmFormName), u"Legal");
    EXPECT_TRUE(c2->dm.dmFields & DM_FORMNAME);
    EXPECT_FALSE(c2->dm.dmFields & DM_PAPERSIZE);
}

TEST(MergeSettings, Copies) {
    struct Case {
        WORD caps;
        bool own;
        DWORD fields;
        SHORT copies;
        SHORT expected;
    } cases[] = {
        {0x8002, true, DM_COPIES, 99, 99},   {0x8002, true, DM_COPIES, 100, 1},
        {0x8000, true, DM_COPIES, 999, 999}, {0x8000, true, DM_COPIES, 1000, 1},
        {0x0000, true, DM_COPIES, 500, 500}, {0x0000, false, DM_COPIES, 2, 1},
        {0x8000, true, DM_COPIES, 0, 1},     {0x8000, true, 0, 5, 0},
    };
    for (const Case& k : cases) {
        auto c = Defaults();
        auto in = Incoming(k.fields);
        in->priv.printerCaps = k.caps;
        in->dm.dmCopies = k.copies;
        ASSERT_EQ(Merge(*c, *in, Facts(), k.own), 1);
        EXPECT_EQ(c->dm.dmCopies, k.expected) << k.caps << " " << k.copies;
    }
}

TEST(MergeSettings, PrintQualityColourDuplexCollate) {
    auto f = Facts();
    f.colorDevice = false;
    auto c = Defaults(f);
    auto in = Incoming(DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX | DM_COLLATE | DM_YRESOLUTION);
    in->dm.dmPrintQuality = 1200;
    in->dm.dmColor = 2;
    in->dm.dmDuplex = 7;
    in->dm.dmCollate = 1;
    in->priv.collateField = 1;
    ASSERT_EQ(Merge(*c, *in, f), 1);
    EXPECT_EQ(c->dm.dmPrintQuality, 1200);
    EXPECT_EQ(c->dm.dmColor, 1);
    EXPECT_EQ(c->dm.dmDuplex, 1);
    EXPECT_EQ(c->dm.dmCollate, 1);
    EXPECT_TRUE(c->dm.dmFields & DM_YRESOLUTION);

    auto c2 = Defaults(f);
    auto in2 = Incoming(0);
    in2->dm.dmPrintQuality = 450;  // no such resolution
    in2->priv.collateField = 0;
    c2->dm.dmFields |= DM_COLLATE;
    ASSERT_EQ(Merge(*c2, *in2, f), 1);
    EXPECT_EQ(c2->dm.dmPrintQuality, 600);
    EXPECT_FALSE(c2->dm.dmFields & DM_COLLATE);

    f.colorDevice = true;
    f.duplexHasOptions = false;
    auto c3 = Defaults(f);
    auto in3 = Incoming(DM_COLOR | DM_DUPLEX | DM_COLLATE);
    in3->dm.dmColor = 2;
    in3->dm.dmDuplex = 2;
    in3->dm.dmCollate = 5;
    in3->priv.collateField = 1;
    ASSERT_EQ(Merge(*c3, *in3, f), 1);
    EXPECT_EQ(c3->dm.dmColor, 2);
    EXPECT_EQ(c3->dm.dmDuplex, 1);
    EXPECT_EQ(c3->dm.dmCollate, 0);
}

TEST(MergeSettings, DuplexFlipCorrection) {
    struct Case {
        WORD flags;
        SHORT dmDuplex;
        SHORT orientation;
        SHORT pages;
        WORD expected;
    } cases[] = {
        {0x0000, 3, 1, 1, 0x0002}, {0x0001, 3, 1, 1, 0x0002}, {0x0004, 3, 1, 1, 0x0002},
        {0x0004, 3, 2, 1, 0x0004}, {0x0005, 3, 2, 2, 0x0002}, {0x0002, 2, 1, 1, 0x0000},
        {0x0003, 2, 1, 1, 0x0000}, {0x0004, 2, 2, 1, 0x0000}, {0x0004, 2, 1, 1, 0x0004},
        {0x0205, 2, 1, 2, 0x0200}, {0x0001, 2, 1, 1, 0x0001},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(CorrectDuplexFlip(k.flags, k.dmDuplex, k.orientation, k.pages), k.expected)
            << std::hex << k.flags << " " << k.dmDuplex;
    }
    auto c = Defaults();
    auto in = Incoming(DM_DUPLEX);
    in->dm.dmDuplex = 3;
    in->priv.duplexFlags = 0;
    ASSERT_EQ(Merge(*c, *in), 1);
    EXPECT_EQ(c->priv.duplexFlags, 0x0102);

    auto c2 = Defaults();
    auto in2 = Incoming(DM_DUPLEX);
    in2->dm.dmDuplex = 1;
    in2->priv.duplexFlags = 0x0302;
    ASSERT_EQ(Merge(*c2, *in2), 1);
    EXPECT_EQ(c2->priv.duplexFlags, 0x0202);
}

TEST(MergeSettings, ChangedPpdRebuildsFeatureOptions) {
    auto c = Defaults();
    auto in = Incoming(0);
    in->priv.ppdChecksum = 0x1111;
    in->priv.featureCount = 9;
    in->priv.featureOptions[0] = 7;
    in->priv.sleepTime = 42;
    ASSERT_EQ(Merge(*c, *in), 1);
    EXPECT_EQ(c->priv.ppdChecksum, 0x4444);
    EXPECT_EQ(c->priv.featureCount, 2);
    EXPECT_EQ(c->priv.featureOptions[0], 1);
    EXPECT_EQ(c->priv.sleepTime, 42);  // the rest of the private part is taken
}

TEST(MergeSettings, ForeignRecordGivesItsPublicFieldsOnly) {
    auto c = Defaults();
    auto before = *c;
    std::vector<BYTE> foreign(220 + 300, 0x5A);
    auto* dm = reinterpret_cast<DEVMODEW*>(foreign.data());
    std::memset(dm, 0, 220);
    dm->dmSize = 220;
    dm->dmDriverExtra = 300;
    dm->dmDriverVersion = 0x0500;
    dm->dmSpecVersion = 0x0401;
    dm->dmFields = DM_ORIENTATION;
    dm->dmOrientation = 2;
    ASSERT_EQ(MergeSettingsFrom(*c, dm, Facts(), true, {}), 1);
    EXPECT_EQ(c->dm.dmOrientation, 2);
    EXPECT_EQ(c->priv.sleepTime, before.priv.sleepTime);
    EXPECT_EQ(c->priv.signature, kPrivateSignature);
    EXPECT_EQ(std::memcmp(&c->priv, &before.priv, 1256 - 0), 0);
}

TEST(MergeSettings, UnrecognizableRecordFails) {
    auto c = Defaults();
    auto in = Incoming(DM_ORIENTATION);
    in->dm.dmSize = 100;
    in->dm.dmSpecVersion = 0;
    EXPECT_EQ(Merge(*c, *in), 0);
}

}  // namespace
