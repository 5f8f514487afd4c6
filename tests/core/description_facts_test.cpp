// The description facts kept with a description: worked out on first use, then the
// same record for every caller until the block is freed.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "core/shared_description.h"
#include "description/packed_description.h"
#include "description/reader.h"

using namespace description;

namespace {

// Reads the fixture as raw bytes, packs the result into one block and relocates it. A failure at
// any step gives null, and a block that cannot be relocated is freed here. The caller frees a
// returned block with FreeDescription.
PackedDescription* ReadModel() {
    std::ifstream in(std::string(PPDUI_FIXTURES) + "/ppd/model-7350.ppd", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    PrinterDescription* read = ReadPpdBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            bytes.size(), u"C:\\DRIVERS\\MODEL.PPD", nullptr);
    PackedDescription* block = read ? PackDescription(read) : nullptr;
    if (block && !RelocateDescription(block)) {
        FreeDescription(block);
        block = nullptr;
    }
    return block;
}

TEST(DescriptionFacts, KeptOncePerBlockAndEqualToAFreshReading) {
    PackedDescription* block = ReadModel();
    ASSERT_NE(block, nullptr);
    std::vector<const settings::DescriptionFacts*> seen(4);
    std::vector<std::thread> threads;
    // Each thread writes only its own element of the vector, which is not resized while they run,
    // so the threads compete only for the first use of the block's facts.
    for (auto& s : seen)
        threads.emplace_back([&s, block] { s = core::DescriptionFactsOf(*block); });
    for (auto& t : threads)
        t.join();
    ASSERT_NE(seen[0], nullptr);
    // Equal pointers mean that the threads racing for the first use all ended with one record.
    for (auto* s : seen)
        EXPECT_EQ(s, seen[0]);

    // This works the facts out again from the same block and returns them by value, apart from the
    // kept record.
    const settings::DescriptionFacts fresh = core::ReadDescriptionFacts(*block);
    const settings::DescriptionFacts& kept = *seen[0];
    // Without a count above zero, two empty records would compare equal and the test would show
    // nothing.
    EXPECT_GT(kept.installableFeatureCount, 0);
    EXPECT_EQ(kept.installableFeatureCount, fresh.installableFeatureCount);
    EXPECT_EQ(0, std::memcmp(kept.installableDefaults, fresh.installableDefaults,
                             sizeof kept.installableDefaults));
    EXPECT_EQ(0, std::memcmp(kept.documentDefaults, fresh.documentDefaults,
                             sizeof kept.documentDefaults));
    // The loop indexes both lists by the kept one's size, so different sizes must stop the test
    // here.
    ASSERT_EQ(kept.pageSizes.size(), fresh.pageSizes.size());
    for (std::size_t i = 0; i < kept.pageSizes.size(); ++i)
        EXPECT_EQ(kept.pageSizes[i].keyword, fresh.pageSizes[i].keyword);
    EXPECT_EQ(kept.resolutions, fresh.resolutions);
    FreeDescription(block);
}

}  // namespace
