// ppdui ui run: the sample script drives the sample dialog; a failed expect names
// its line; the dump is stable JSON.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "temp_root.h"

namespace {

class UiCommand : public testing_support::TempRootTest {};

TEST_F(UiCommand, SampleScriptRunsAndDumpsEveryControl) {
    std::string out;
    std::string script = std::string(PPDUI_SOURCE_DIR) + "/host/scripts/sample.ui";
    ASSERT_EQ(testing_support::RunHost(root(), {"ui", "run", script, "--json"}, &out), 0) << out;
    auto dump = nlohmann::json::parse(out);
    EXPECT_EQ(dump["caption"], "Sample Settings");
    std::map<int, nlohmann::json> byId;
    for (const auto& c : dump["controls"])
        byId[c["id"].get<int>()] = c;
    EXPECT_EQ(byId[101]["text"], "Office Laser");
    EXPECT_EQ(byId[105]["items"], (nlohmann::json{"A4", "Legal", "Letter"}));
    EXPECT_EQ(byId[111]["checked"], 1);
    std::string again;
    testing_support::RunHost(root(), {"ui", "run", script, "--json"}, &again);
    EXPECT_EQ(out, again);
}

TEST_F(UiCommand, FailedExpectNamesTheLine) {
    auto script = root() / "bad.ui";
    std::ofstream(script) << "click 111\nexpect 111 checked 0\n";
    std::string out;
    EXPECT_EQ(testing_support::RunHost(root(), {"ui", "run", script.string()}, &out), 1);
    EXPECT_NE(out.find("line 2: expected checked '0', found '1'"), std::string::npos) << out;
}

}  // namespace
