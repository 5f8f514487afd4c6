#include "description_test_support.h"

#include <fstream>
#include <sstream>

#include "description/queries.h"

namespace description_test {

using namespace description;

Block PackOnly(std::string_view text) {
    PrinterDescription* d = ReadPpdBytes(reinterpret_cast<const unsigned char*>(text.data()),
                                         text.size(), u"C:\\DRIVERS\\TEST.PPD");
    if (!d) return nullptr;
    return Block(PackDescription(d));
}

Block Parse(std::string_view text, ReadOutcome* outcome) {
    PrinterDescription* d = ReadPpdBytes(reinterpret_cast<const unsigned char*>(text.data()),
                                         text.size(), u"C:\\DRIVERS\\TEST.PPD", outcome);
    if (!d) return nullptr;
    Block block(PackDescription(d));
    if (!block || !RelocateDescription(block.get())) return nullptr;
    return block;
}

std::string FixtureText(const std::string& name) {
    std::ifstream in(std::string(PPDUI_FIXTURES) + "/ppd/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Block ParseFixture(const std::string& name) {
    return Parse(FixtureText(name));
}

const PackedFeature* Feature(const PackedDescription* d, const char* name) {
    return FindFeatureByName(d, name);
}

const PackedOption* Option(const PackedDescription* d, const char* feature, const char* option) {
    return FindOptionByName(d, FindFeatureByName(d, feature), option);
}

std::string Str(const PackedDescription* d, std::uint32_t offset) {
    const char* s = Text(d, offset);
    return s ? s : "";
}

}  // namespace description_test
