// Reading PPD text in tests: read, pack and relocate in one step.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "description/packed_description.h"
#include "description/reader.h"

namespace description_test {

struct BlockDeleter {
    void operator()(description::PackedDescription* d) const { description::FreeDescription(d); }
};
using Block = std::unique_ptr<description::PackedDescription, BlockDeleter>;

// Reads the text as a PPD file; null when the read fails.
Block Parse(std::string_view text, description::ReadOutcome* outcome = nullptr);
// Reads a fixture file of tests/fixtures/ppd.
Block ParseFixture(const std::string& name);
std::string FixtureText(const std::string& name);
// The packed block without relocation.
Block PackOnly(std::string_view text);

const description::PackedFeature* Feature(const description::PackedDescription* d,
                                          const char* name);
const description::PackedOption* Option(const description::PackedDescription* d,
                                        const char* feature, const char* option);
// A string of the block, "" when absent.
std::string Str(const description::PackedDescription* d, std::uint32_t offset);

}  // namespace description_test
