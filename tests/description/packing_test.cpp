// The packed block's layout, and relocation of damaged blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "description/queries.h"
#include "description_test_support.h"

namespace {

using namespace description;
using namespace description_test;

// The tests here pack short PPD texts and a model file, check where each piece lands, then damage
// copies of a good block and see what relocation makes of them. PackOnly gives a block whose links
// are offsets from its start, and the tests relocate it before they use the list, string and slot
// queries. The Relocation fixture keeps one good block's bytes, and each damaged case starts from
// a fresh copy of them.
std::vector<unsigned char> Bytes(const PackedDescription* d) {
    auto* p = reinterpret_cast<const unsigned char*>(d);
    return std::vector<unsigned char>(p, p + d->blockSize);
}

TEST(Packing, EmptyDescriptionLayout) {
    Block b = PackOnly("*PPD-Adobe: \"4.3\"\n");
    ASSERT_TRUE(b);
    // Header, the 19-character path with its NUL (40 bytes), then the two empty tables.
    EXPECT_EQ(b->ppdPath, 328u);
    // The path starts at 328, so its 40 bytes end at 368. An empty table still takes its 4-byte
    // head, which puts the second table at 372 and the end of the block at 376.
    EXPECT_EQ(b->orderDependencies, 368u);
    EXPECT_EQ(b->uiConstraints, 372u);
    EXPECT_EQ(b->blockSize, 376u);
    EXPECT_EQ(b->formatVersion, 3);
    EXPECT_EQ(b->features, 0u);
    EXPECT_EQ(b->fonts, 0u);
    EXPECT_EQ(b->freeVm, 102400u);
    EXPECT_EQ(b->waitTimeout, 240u);
    EXPECT_EQ(b->screenAngle, 45 * 256);
    EXPECT_EQ(b->screenFreq, 60 * 256);
    EXPECT_EQ(b->defaultSwitches, 0x37u);
    auto bytes = Bytes(b.get());
    EXPECT_EQ(bytes[368], 0);  // count 0
    // A head is a 16-bit count and a 16-bit entry size, low byte first: 12 for order dependencies
    // here, 8 for constraints at 374. The entry size is written even when the count is 0.
    EXPECT_EQ(bytes[370], 12);
    EXPECT_EQ(bytes[374], 8);
    for (std::uint32_t s : b->slots)
        EXPECT_EQ(s, 0u);
    ASSERT_TRUE(RelocateDescription(b.get()));
    EXPECT_EQ(std::u16string(PpdPath(b.get())), u"C:\\DRIVERS\\TEST.PPD");
}

TEST(Packing, PiecesInOrder) {
    Block b = PackOnly(
        "*NickName: \"abc\"\n*Password: \"pw\"\n*DefaultLanguage: Dutch\n"
        "*PageSize A4/Four: \"inv\"\n*Font Utah: v\n");
    ASSERT_TRUE(b);
    const PackedDescription* d = b.get();
    // Strings take their length plus NUL, rounded up to 4 bytes.
    EXPECT_EQ(d->nickName, 368u);
    // "abc" with its NUL fills 4 bytes, "pw" takes 3 rounded up to 4, and "Dutch" takes 6 rounded
    // up to 8, which gives 368, 372, 376 and 384.
    EXPECT_EQ(d->password, 372u);
    EXPECT_EQ(d->defaultLanguage, 376u);
    EXPECT_EQ(d->orderDependencies, 384u);
    EXPECT_EQ(d->uiConstraints, 388u);
    EXPECT_EQ(d->features, 392u);
    auto* f = At<PackedFeature>(d, d->features);
    EXPECT_EQ(f->name, 432u);  // "PageSize" takes 12 bytes
    EXPECT_EQ(f->options, 444u);
    auto* o = At<PackedPageSizeOption>(d, f->options);
    // The option record is 84 bytes and its strings follow it: "A4" in 4, "Four" in 8 and "inv" in
    // 4, ending at 444 + 100.
    EXPECT_EQ(o->name, 444u + 84);
    EXPECT_EQ(o->translation, 444u + 88);
    EXPECT_EQ(o->invocation, 444u + 96);
    EXPECT_EQ(d->fonts, 444u + 100);
    EXPECT_EQ(d->blockSize, 444u + 100 + 24 + 8 + 4);
}

TEST(Packing, SameBytesEveryTime) {
    std::string text = FixtureText("model-7350.ppd");
    Block a = PackOnly(text);
    Block b = PackOnly(text);
    ASSERT_TRUE(a && b);
    // The comparison covers the whole block, so the padding after strings must match too, not only
    // the fields.
    EXPECT_EQ(Bytes(a.get()), Bytes(b.get()));
}

class Relocation : public ::testing::Test {
  protected:
    void SetUp() override {
        Block b = PackOnly(FixtureText("model-7350.ppd"));
        ASSERT_TRUE(b);
        original = Bytes(b.get());
    }
    // A copy of the packed model block with `change` applied, relocated.
    Block Damaged(const std::function<void(PackedDescription*)>& change) {
        PackedDescription* d = AllocateDescription(original.size());
        std::memcpy(d, original.data(), original.size());
        // The change runs before relocation, so the links it edits are still offsets from the
        // block's start.
        change(d);
        // The owner takes the block before relocation, so the early return for a refusal also
        // releases it.
        Block block(d);
        if (!RelocateDescription(d)) return nullptr;
        return block;
    }
    // Follows n links from the first record without looking for the end of the list, so n must be
    // less than the number of features.
    static PackedFeature* FeatureRecord(PackedDescription* d, int n) {
        std::uint32_t at = d->features;
        for (int i = 0; i < n; ++i)
            at = reinterpret_cast<PackedFeature*>(reinterpret_cast<unsigned char*>(d) + at)->next;
        return reinterpret_cast<PackedFeature*>(reinterpret_cast<unsigned char*>(d) + at);
    }
    std::vector<unsigned char> original;
};

TEST_F(Relocation, OffsetsBeyondTheBlockReadAsAbsent) {
    Block b = Damaged([](PackedDescription* d) {
        d->features = d->blockSize + 1;
        d->nickName = 0xFFFFFFF0;
    });
    ASSERT_TRUE(b);
    EXPECT_EQ(FirstFeature(b.get()), nullptr);
    // The packed count still stood when the list was cut off; relocation brings it to 0 instead of
    // refusing the block.
    EXPECT_EQ(b->documentFeatureCount, 0);
    EXPECT_EQ(b->nickName, 0u);
    EXPECT_EQ(Slot(b.get(), kPageSize), nullptr);
}

TEST_F(Relocation, RefusedBlocks) {
    // An offset past the end reads as absent, but one inside the block that leads to a bad record
    // is refused: fonts at blockSize - 8 leaves 8 bytes for a 24-byte record. In the cycle case
    // the fourth feature links back to the first. A path at 332 is refused although it still
    // points into the text that starts at 328.
    const std::vector<std::pair<const char*, std::function<void(PackedDescription*)>>> cases = {
        {"cycle", [](PackedDescription* d) { FeatureRecord(d, 3)->next = d->features; }},
        {"self", [](PackedDescription* d) { FeatureRecord(d, 0)->next = d->features; }},
        {"unterminated",
         [](PackedDescription* d) {
             auto* p = reinterpret_cast<unsigned char*>(d);
             std::memset(p + d->blockSize - 8, 'x', 8);
         }},
        {"record past the end", [](PackedDescription* d) { d->fonts = d->blockSize - 8; }},
        {"into the header", [](PackedDescription* d) { d->nickName = 12; }},
        {"misaligned record", [](PackedDescription* d) { d->features += 2; }},
        {"wrong option size", [](PackedDescription* d) { FeatureRecord(d, 0)->optionSize = 20; }},
        {"index out of range", [](PackedDescription* d) { FeatureRecord(d, 0)->index = 40; }},
        {"counts", [](PackedDescription* d) { d->documentFeatureCount += 1; }},
        {"groups", [](PackedDescription* d) { FeatureRecord(d, 0)->installable = 1; }},
        {"table size",
         [](PackedDescription* d) {
             reinterpret_cast<PackedTableHead*>(reinterpret_cast<unsigned char*>(d) +
                                                d->uiConstraints)
                 ->count = 0xFFFF;
         }},
        {"entry size",
         [](PackedDescription* d) {
             reinterpret_cast<PackedTableHead*>(reinterpret_cast<unsigned char*>(d) +
                                                d->orderDependencies)
                 ->entrySize = 8;
         }},
        {"path", [](PackedDescription* d) { d->ppdPath = 332; }},
        {"short", [](PackedDescription* d) { d->blockSize = 100; }},
    };
    for (const auto& [name, change] : cases)
        EXPECT_FALSE(Damaged(change)) << name;
}

// Every word of the block replaced by hostile values: relocation either refuses
// the block or leaves one whose every list, string and table can be read.
TEST_F(Relocation, EveryWordDamaged) {
    const std::uint32_t size = static_cast<std::uint32_t>(original.size());
    const std::uint32_t values[] = {0, 1, 328, 332, size - 4, size - 1, size, 0xFFFFFFFF, 0x7FFF};
    int accepted = 0;
    // Starts at byte 4, so the block's first word stays as packed. A word can hold two 16-bit
    // fields, as in a table head, and both are then replaced at once.
    for (std::uint32_t at = 4; at + 4 <= size; at += 4) {
        for (std::uint32_t v : values) {
            Block b = Damaged([&](PackedDescription* d) {
                std::memcpy(reinterpret_cast<unsigned char*>(d) + at, &v, 4);
            });
            if (!b) continue;
            ++accepted;
            const PackedDescription* d = b.get();
            std::size_t total = 0;
            for (const PackedFeature* f = FirstFeature(d); f; f = NextFeature(d, f)) {
                total += Str(d, f->name).size() + Str(d, f->translation).size();
                for (const PackedOption* o = FirstOption(d, f); o; o = NextOption(d, o))
                    total += Str(d, o->name).size() + Str(d, o->translation).size();
            }
            for (const PackedFont* f = FirstFont(d); f; f = NextFont(d, f))
                total += Str(d, f->value).size();
            std::uint8_t docs[256] = {};
            std::uint8_t inst[256] = {};
            DocumentDefaults(d, docs);
            InstallableDefaults(d, inst);
            for (std::uint32_t o = 0; o < 8; ++o)
                total += ConstraintConflict(d, inst, docs, 5, o);
            total += DefaultNumber(d, kMultiplePage) + DefaultBin(d) + DefaultResolution(d);
            EXPECT_GT(total, 0u);
        }
    }
    // Without this, a relocation that refused every damaged block would pass with none of the
    // reads above having run.
    EXPECT_GT(accepted, 0);
}

}  // namespace
