// Default settings of the model printer, from its PPD file through the description,
// and the record fields its features' choices stand for.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "core/shared_description.h"
#include "description/packed_description.h"
#include "description/queries.h"
#include "description/reader.h"
#include "settings/default_settings.h"
#include "settings/feature_fields.h"
#include "settings/settings_text.h"

using namespace settings;
using namespace core;

namespace {

struct Free {
    void operator()(description::PackedDescription* d) const { description::FreeDescription(d); }
};
using Block = std::unique_ptr<description::PackedDescription, Free>;

Block ModelDescription() {
    std::ifstream in(std::string(PPDUI_FIXTURES) + "/ppd/model-7350.ppd", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    description::PrinterDescription* read = description::ReadPpdBytes(
        reinterpret_cast<const unsigned char*>(text.data()), text.size(), u"C:\\D\\MODEL.PPD");
    if (!read) {
        return nullptr;
    }
    Block block(description::PackDescription(read));
    if (!block || !description::RelocateDescription(block.get())) {
        return nullptr;
    }
    return block;
}

TEST(ModelPrinterDefaults, FactsAndDefaults) {
    Block d = ModelDescription();
    ASSERT_TRUE(d);
    const DescriptionFacts facts = ReadDescriptionFacts(*d);
    EXPECT_EQ(facts.defaultResolution, 600);
    EXPECT_TRUE(facts.HasResolution(1200));
    EXPECT_EQ(facts.defaultBin, 7);
    EXPECT_EQ(facts.printerCaps, 32770u);
    EXPECT_TRUE(facts.duplexHasOptions);
    EXPECT_TRUE(facts.collateTrueInvocation);
    EXPECT_TRUE(facts.hasPaper);
    EXPECT_EQ(facts.documentFeatureCount, d->documentFeatureCount);

    auto s = std::make_unique<DriverDevmode>();
    BuildDefaultSettingsFrom(*s, u"Model 7350", facts, true, true, {});
    EXPECT_EQ(s->dm.dmPaperSize, 9);
    EXPECT_EQ(s->dm.dmPrintQuality, 600);
    EXPECT_FALSE(s->dm.dmFields & DM_PRINTQUALITY);  // the PPD has 1200 dpi
    EXPECT_TRUE(s->dm.dmFields & DM_DUPLEX);
    EXPECT_TRUE(s->dm.dmFields & DM_COLLATE);
    EXPECT_EQ(s->priv.printerCaps, 0x8002);
    // The TTMODE default is 2: TrueType fonts go as bit images.
    EXPECT_EQ(s->priv.privateFlags & (kTrueTypeAsTrueType | kTrueTypeAsBitmap), kTrueTypeAsBitmap);
    EXPECT_EQ(s->priv.ppdChecksum, d->ppdChecksum);
    EXPECT_EQ(s->priv.sleepTime, facts.sleepTime);
}

// A choice set into the record reads back as the same value, in the field its
// feature stands for.
TEST(ModelPrinterFeatures, ChoicesLandInTheirFields) {
    Block d = ModelDescription();
    ASSERT_TRUE(d);
    struct Case {
        description::FeatureIndex slot;
        const char* option;
        FeatureField field;
        long value;
    } cases[] = {
        {description::kDuplex, "DuplexTumble", FeatureField::kDuplex, DMDUP_HORIZONTAL},
        {description::kCollate, "False", FeatureField::kCollate, 0},
        {description::kMediaType, "Envelopes", FeatureField::kNumber, 7},
        {description::kMultiplePage, "4in1", FeatureField::kNumber, 4},
    };
    for (const Case& c : cases) {
        const description::PackedFeature* f = description::Slot(d.get(), c.slot);
        ASSERT_TRUE(f) << c.option;
        const description::PackedOption* o = description::FindOptionByName(d.get(), f, c.option);
        ASSERT_TRUE(o) << c.option;
        EXPECT_EQ(FieldOf(f), c.field) << c.option;
        ASSERT_EQ(OptionValue(d.get(), f, o), c.value) << c.option;
        auto s = std::make_unique<DriverDevmode>();
        SetRecordValue(d.get(), f, o, c.value, *s);
        EXPECT_EQ(RecordValue(f, *s), c.value) << c.option;
    }
    auto s = std::make_unique<DriverDevmode>();
    const description::PackedFeature* nup = description::Slot(d.get(), description::kMultiplePage);
    SetRecordValue(d.get(), nup, description::FindOptionByName(d.get(), nup, "2in1"), 2, *s);
    EXPECT_EQ(s->priv.pagesPerSheet, 2);
    const description::PackedFeature* duplex = description::Slot(d.get(), description::kDuplex);
    SetRecordValue(d.get(), duplex, description::FindOptionByName(d.get(), duplex, "None"), 1, *s);
    EXPECT_EQ(s->dm.dmDuplex, DMDUP_SIMPLEX);
    EXPECT_FALSE(s->priv.duplexFlags & kDuplexOn);
}

}  // namespace
