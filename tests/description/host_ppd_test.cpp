// ppdui ppd dump and check on the model description and the rule fixtures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "temp_root.h"

namespace {

using testing_support::RunHost;

class HostPpd : public testing_support::TempRootTest {};

TEST_F(HostPpd, DumpShowsEveryFeatureAndOption) {
    std::string out;
    ASSERT_EQ(
        RunHost(root(),
                {"ppd", "dump", std::string(PPDUI_FIXTURES) + "/ppd/model-7350.ppd", "--json"},
                &out),
        0)
        << out;
    auto j = nlohmann::json::parse(out);
    EXPECT_EQ(j["nickName"], "Corvale PL-7350 (KPDL)");
    EXPECT_EQ(j["formatVersion"], 3);
    EXPECT_EQ(j["fileVersion"], 320);
    EXPECT_EQ(j["freeVm"], 4194304);
    EXPECT_TRUE(j.contains("ppdChecksum"));
    ASSERT_EQ(j["features"].size(), 23u);
    std::size_t options = 0;
    for (const auto& f : j["features"]) {
        EXPECT_TRUE(f.contains("defaultOption"));
        EXPECT_TRUE(f.contains("groupPosition"));
        options += f["options"].size();
    }
    // 8 page sizes, 8 papers, 4 slots, 2+3+2+3 manual feed, duplex, collate and
    // resolutions, 4+8+2+5+5+2+2+2+5 maker features, 3 densities, 2 smoothing, 2+2
    // installable units and 2 memory sizes.
    EXPECT_EQ(options,
              8u + 8 + 4 + 2 + 3 + 2 + 3 + 4 + 8 + 2 + 5 + 5 + 2 + 2 + 2 + 5 + 3 + 2 + 2 + 2 + 2);
    const auto& a4 = j["features"][0]["options"][0];
    EXPECT_EQ(a4["name"], "A4");
    EXPECT_EQ(a4["width"], 595 * 256);
    EXPECT_EQ(a4["imageableArea"].size(), 6u);
    EXPECT_EQ(j["features"][21]["options"][0]["vmBytes"], 12288 * 1024);
    EXPECT_EQ(j["uiConstraints"].size(), 6u);
    EXPECT_EQ(j["orderDependencies"].size(), 10u);
    EXPECT_EQ(j["fonts"].size(), 7u);
    EXPECT_EQ(j["slots"][6], "VMOption");
    EXPECT_EQ(j["ppdPath"].get<std::string>().substr(0, 2), "Z:");
}

TEST_F(HostPpd, CheckReportsEachFileAndASummary) {
    std::string out;
    ASSERT_EQ(RunHost(root(), {"ppd", "check", std::string(PPDUI_FIXTURES) + "/ppd"}, &out), 0)
        << out;
    EXPECT_NE(out.find("refused  "), std::string::npos);
    EXPECT_NE(out.find("option-keyword-41.ppd: result 4 at line 3"), std::string::npos) << out;
    EXPECT_NE(out.find("9 files: 7 read, 2 refused"), std::string::npos) << out;
}

TEST_F(HostPpd, BadInput) {
    std::string out;
    EXPECT_EQ(RunHost(root(), {"ppd", "dump"}, &out), 2);
    EXPECT_EQ(RunHost(root(), {"ppd", "dump", "/no/such/file.ppd"}, &out), 1);
    EXPECT_EQ(RunHost(root(), {"ppd", "frobnicate"}, &out), 2);
    EXPECT_EQ(RunHost(root(), {"ppd", "check", "/no/such/folder"}, &out), 2);
}

}  // namespace
