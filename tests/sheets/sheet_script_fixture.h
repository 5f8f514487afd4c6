// Tests that drive the document sheet through `ppdui sheet`: a demo printer on a
// fresh machine root, an input record made from its defaults, a script, and the
// record written on OK.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "settings/driver_devmode.h"
#include "temp_root.h"

namespace sheet_test {

using settings::DriverDevmode;

// The demo printer's description.
inline std::string DemoPpd() {
    return std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD";
}

// The controls of one dump by their ids.
inline std::map<int, nlohmann::json> ById(const nlohmann::json& dump) {
    std::map<int, nlohmann::json> controls;
    for (const auto& c : dump["controls"])
        controls[c["id"].get<int>()] = c;
    return controls;
}

// The text of a dumped list's selected item.
inline std::string Selected(const nlohmann::json& control) {
    return control["items"][control["selection"].get<std::size_t>()].get<std::string>();
}

class SheetScriptTest : public testing_support::TempRootTest {
  protected:
    static constexpr const char* kPrinter = "Demo PL-7350";

    void SetUp() override {
        TempRootTest::SetUp();
        Host({"machine", "set", "admin", "yes"});
    }
    void Host(const std::vector<std::string>& args, std::string* out = nullptr) {
        std::string text;
        ASSERT_EQ(testing_support::RunHost(root(), args, &text), 0) << text;
        if (out) *out = text;
    }
    void AddPrinter(const std::vector<std::string>& extra = {},
                    const std::string& ppd = DemoPpd()) {
        std::vector<std::string> args{"printer", "add", kPrinter, "--ppd", ppd};
        args.insert(args.end(), extra.begin(), extra.end());
        Host(args);
    }
    // The printer's default record, changed by `edit`, as an input file.
    std::string Record(const std::function<void(DriverDevmode&)>& edit) {
        const auto path = root() / "in.dm";
        Host({"devmode", "defaults", kPrinter, "--out", path.string()});
        DriverDevmode record{};
        {
            std::ifstream in(path, std::ios::binary);
            in.read(reinterpret_cast<char*>(&record), sizeof record);
            EXPECT_EQ(in.gcount(), static_cast<std::streamsize>(sizeof record));
        }
        edit(record);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(&record), sizeof record);
        return path.string();
    }
    // A script file holding `lines`.
    std::string Script(const std::string& lines, const std::string& file = "sheet.ui") {
        const auto path = root() / file;
        std::ofstream(path) << lines;
        return path.string();
    }
    // Runs a script on the document sheet with --json and the further arguments; the
    // summary with its dumps. Every line is followed by the layout check.
    nlohmann::json RunScript(const std::string& lines, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{"sheet",          kPrinter, "--script",     Script(lines),
                                      "--check-layout", "--json", "--check-paint"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string out;
        Host(args, &out);
        auto j = nlohmann::json::parse(out, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << out;
        return j;
    }
    // The same with the record `in` when given; the record written on OK goes to out.dm.
    nlohmann::json Run(const std::string& lines, const std::string& in = {},
                       const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{"--out", (root() / "out.dm").string()};
        if (!in.empty()) args.insert(args.end(), {"--in", in});
        args.insert(args.end(), extra.begin(), extra.end());
        return RunScript(lines, args);
    }
    // The record written on OK, read whole.
    DriverDevmode OutRecord() {
        DriverDevmode record{};
        std::ifstream in(root() / "out.dm", std::ios::binary);
        in.read(reinterpret_cast<char*>(&record), sizeof record);
        EXPECT_EQ(in.gcount(), static_cast<std::streamsize>(sizeof record));
        return record;
    }
    // The record written on OK, as the module's dump names its fields.
    nlohmann::json Out() {
        std::string dump;
        Host({"devmode", "dump", (root() / "out.dm").string(), "--json"}, &dump);
        return nlohmann::json::parse(dump);
    }
};

}  // namespace sheet_test
