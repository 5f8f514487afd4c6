// The Advanced page's tests drive the document sheet through ppdui sheet: a demo
// printer on a fresh machine root, an input record made from its defaults, a script
// and the record written on OK.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "resource_ids.h"
#include "settings/driver_devmode.h"
#include "temp_root.h"

namespace advanced_test {

using settings::DriverDevmode;

// The demo printer's description.
inline std::string DemoPpd() {
    return std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD";
}

class AdvancedPageTest : public testing_support::TempRootTest {
  protected:
    static constexpr const char* kPrinter = "Demo PL-7350";
    // The page configuration file in the driver folder's subfolder "3".
    static constexpr const char* kPageConfiguration =
        "C:\\WINDOWS\\System32\\spool\\drivers\\x64\\3\\KP735def.dat";

    void SetUp() override {
        TempRootTest::SetUp();
        Host({"machine", "set", "admin", "yes"});
    }
    void AddPrinter(std::vector<std::string> extra = {}, const std::string& ppd = DemoPpd()) {
        std::vector<std::string> args{"printer", "add", kPrinter, "--ppd", ppd};
        args.insert(args.end(), extra.begin(), extra.end());
        Host(args);
    }
    void Host(const std::vector<std::string>& args, std::string* out = nullptr) {
        std::string text;
        ASSERT_EQ(testing_support::RunHost(root(), args, &text), 0) << text;
        if (out) *out = text;
    }
    void Configure(const std::string& section, const std::string& key, const std::string& value) {
        Host({"profile", "set", kPageConfiguration, section, key, value});
    }
    // The icon bar's order in section ICONDLG: "NUM" and one key per icon.
    void ConfigureIcons(const std::vector<int>& kinds) {
        Configure("ICONDLG", "NUM", std::to_string(kinds.size()));
        for (std::size_t i = 0; i < kinds.size(); ++i)
            Configure("ICONDLG", std::to_string(i), std::to_string(kinds[i]));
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
    // Runs a script on the document sheet (with the record `in` when given); the
    // record written on OK goes to out.dm.
    nlohmann::json Run(const std::string& lines, const std::string& in = {},
                       const std::vector<std::string>& extra = {}) {
        const auto script = root() / "advanced.ui";
        std::ofstream(script) << lines;
        std::vector<std::string> args{"sheet",
                                      kPrinter,
                                      "--script",
                                      script.string(),
                                      "--json",
                                      "--out",
                                      (root() / "out.dm").string()};
        if (!in.empty()) {
            args.push_back("--in");
            args.push_back(in);
        }
        args.insert(args.end(), extra.begin(), extra.end());
        std::string out;
        Host(args, &out);
        auto j = nlohmann::json::parse(out, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << out;
        return j;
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

inline std::map<int, nlohmann::json> ById(const nlohmann::json& dump) {
    std::map<int, nlohmann::json> controls;
    for (const auto& c : dump["controls"])
        controls[c["id"].get<int>()] = c;
    return controls;
}

inline std::string Selected(const nlohmann::json& control) {
    return control["items"][control["selection"].get<std::size_t>()].get<std::string>();
}

// The record's model family is the low two bits of the model flags.
inline void SetFamily(DriverDevmode& r, int family) {
    r.priv.modelFlags = static_cast<BYTE>((r.priv.modelFlags & ~3) | family);
}

}  // namespace advanced_test
