// ppdui ui run: the sample script drives the sample dialog (compiled into the host's
// resources); a failed or wrong line is named; the dump is stable JSON; snapshots
// are PNG pictures of the dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/image.h"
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
    EXPECT_EQ(byId[105]["selection"], 2);
    EXPECT_EQ(byId[111]["checked"], 1);
    EXPECT_EQ(byId[113]["selection"], 2);  // "Tray 2" of the sorted list
    EXPECT_EQ(byId[115]["position"], 1);
    EXPECT_EQ(byId[121]["enabled"], false);
    EXPECT_EQ(byId[2]["style"], "0x50010000");  // a visible child push button, a tab stop
    std::string again;
    testing_support::RunHost(root(), {"ui", "run", script, "--json"}, &again);
    EXPECT_EQ(out, again);
}

TEST_F(UiCommand, BadLinesAreNamed) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"click 111\nexpect 111 checked 0\n", "line 2: expected checked '0', found '1'"},
        {"# comment\n\nexpect 101 text x\n", "line 3: expected text 'x', found ''"},
        {"click 999\n", "line 1: no control 999"},
        {"click kSampleCollateCheck\nexpect 111 checked 0\n",
         "line 2: expected checked '0', found '1'"},
        {"click kNoSuchControl\n", "line 1: unknown control name 'kNoSuchControl'"},
        {"wait 10\nfly 101\n", "line 2: unknown command 'fly'"},
        {"select 105 Tabloid\n", "line 1: no item 'Tabloid'"},
        {"click 111\nuntil 500 111 checked 0\n", "line 2: expected checked '0', found '1'"},
    };
    for (const auto& c : cases) {
        auto script = root() / "bad.ui";
        std::ofstream(script) << c.script;
        std::string out;
        EXPECT_EQ(testing_support::RunHost(root(), {"ui", "run", script.string()}, &out), 1);
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

ppdui::Image ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ppdui::Image image;
    std::string error;
    EXPECT_TRUE(ppdui::DecodeImageFile(bytes, image, &error)) << file << ": " << error;
    return image;
}

TEST_F(UiCommand, SnapshotsOfTheDialogAndOfTheScreen) {
    auto one = root() / "dialog.png", all = root() / "screen.png";
    auto script = root() / "shots.ui";
    std::ofstream(script) << "snapshot " << one.string() << "\n"
                          << "snapshot " << all.string() << " screen\n";
    std::string out;
    ASSERT_EQ(testing_support::RunHost(root(), {"ui", "run", script.string()}, &out), 0) << out;
    ppdui::Image dialog = ReadPng(one), screen = ReadPng(all);
    // 260 x 196 dialog units of an 8-point face, plus frame and caption.
    EXPECT_GT(dialog.width, 300);
    EXPECT_GT(dialog.height, 250);
    EXPECT_GE(screen.width, dialog.width);
    EXPECT_GE(screen.height, dialog.height);
    // The caption bar of the active dialog in its colour, and the face colour below.
    EXPECT_EQ(dialog.pixels[static_cast<std::size_t>(8 * dialog.width + dialog.width / 2)],
              0x000080u);
    EXPECT_EQ(dialog.pixels[static_cast<std::size_t>((dialog.height - 6) * dialog.width + 6)],
              0xC0C0C0u);
}

}  // namespace
