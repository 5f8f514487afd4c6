// ppdui ppd dump and check on the model description and the rule fixtures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

TEST_F(HostPpd, CheckReportsEachFileWithItsReasonAndASummary) {
    std::string out;
    ASSERT_EQ(RunHost(root(), {"ppd", "check", std::string(PPDUI_FIXTURES) + "/ppd"}, &out), 1)
        << out;
    EXPECT_NE(out.find("option-keyword-41.ppd: line 3: the option keyword of *PageSize is 41 "
                       "characters; at most 40 are read"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("hex-translation-new-option.ppd: line 2: the translation of *PageSize A4 "
                       "holds hexadecimal text that cannot be decoded"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("9 files: 7 read, 2 refused"), std::string::npos) << out;
    ASSERT_EQ(RunHost(root(), {"ppd", "check", std::string(PPDUI_FIXTURES) + "/ppd/model-7350.ppd"},
                      &out),
              0)
        << out;
}

TEST_F(HostPpd, FilesThatAreNotPpdFilesAndLongNamesAreRefusedInWords) {
    const std::string longTranslation(47, 'x');
    struct Case {
        const char* file;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty.ppd", "", "not a PPD file"},
        {"random.bin", std::string("\x01\xFF\x00*x\x9C", 6), "not a PPD file"},
        {"README", "# A project\n*bold* words\n", "not a PPD file"},
        {"header-only.ppd", "*PPD-Adobe: \"4.3\"\n*% a comment\n", "not a PPD file"},
        {"long.ppd",
         "*PPD-Adobe: \"4.3\"\n*NickName: \"N\"\n*Booklet Left/" + longTranslation + ": \"x\"\n",
         "line 3: the translation of *Booklet Left is 47 characters; at most 40 are read"},
        {"long-keyword.ppd", "*PPD-Adobe: \"4.3\"\n*" + std::string(41, 'K') + ": \"x\"\n",
         "line 2: the keyword *KKKK"},
        {"crlf-blank-lines.ppd",
         "*PPD-Adobe: \"4.3\"\r\n\r\n\r\n*" + std::string(41, 'K') + ": \"x\"\r\n",
         "line 4: the keyword *KKKK"}};
    for (const Case& k : cases) {
        const std::filesystem::path file = root() / k.file;
        std::ofstream(file, std::ios::binary) << k.text;
        std::string out;
        EXPECT_EQ(RunHost(root(), {"ppd", "check", file.string()}, &out), 1) << k.file;
        EXPECT_NE(out.find(k.reason), std::string::npos) << out;
        EXPECT_EQ(RunHost(root(), {"ppd", "dump", file.string()}, &out), 1) << k.file;
        EXPECT_NE(out.find(k.reason), std::string::npos) << out;
    }
}

TEST_F(HostPpd, CheckQuotesTheCulpritsLineOfARealFile) {
    // Two blank lines stand before the statement with the long translation.
    std::filesystem::path corpus(PPDUI_CORPUS);
    if (const char* other = std::getenv("PPDUI_CORPUS"); other && !std::filesystem::exists(corpus))
        corpus = other;
    const std::filesystem::path file = corpus / "Gestetner/PXL/Gestetner-4502_PXL.ppd";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no corpus file " << file;
    std::string out;
    EXPECT_EQ(RunHost(root(), {"ppd", "check", file.string()}, &out), 1);
    EXPECT_NE(out.find(": line 552: the translation of *OpenUI *Password is 46 characters"),
              std::string::npos)
        << out;
}

TEST_F(HostPpd, TablesTooLargeForThePackedFormAreRefusedInWords) {
    auto constraints = [](std::size_t n) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i)
            text += "*UIConstraints: *Duplex D" + std::to_string(i) + " *PageSize A4\n";
        return text;
    };
    auto dependencies = [](std::size_t n) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i)
            text += "*OrderDependency: 10 AnySetup *Duplex D" + std::to_string(i) + "\n";
        return text;
    };
    auto installable = [](std::size_t n) {
        std::string text = "*OpenGroup: InstallableOptions\n";
        for (std::size_t i = 0; i < n; ++i) {
            const std::string name = "Unit" + std::to_string(i);
            text += "*OpenUI *" + name + ": Boolean\n*" + name + " True: \"\"\n*CloseUI: *" + name +
                    "\n";
        }
        return text + "*CloseGroup: InstallableOptions\n";
    };
    struct Case {
        std::string body;
        const char* reason;  // null: the file is read
    } cases[] = {
        {constraints(65535), nullptr},
        {constraints(65536), "the file holds 65536 UI constraints; at most 65535 can be stored"},
        {dependencies(65536),
         "the file holds 65536 order dependencies; at most 65535 can be stored"},
        {installable(256), nullptr},
        {installable(257),
         "the file holds 257 installable features; a constraint can name at most 256"},
    };
    const std::filesystem::path file = root() / "large.ppd";
    for (const Case& k : cases) {
        std::ofstream(file, std::ios::binary)
            << "*PPD-Adobe: \"4.3\"\n*NickName: \"Large\"\n" + k.body;
        std::string out;
        EXPECT_EQ(RunHost(root(), {"ppd", "check", file.string()}, &out), k.reason ? 1 : 0) << out;
        if (k.reason) {
            EXPECT_NE(out.find(k.reason), std::string::npos) << out;
        }
    }
}

TEST_F(HostPpd, BadInput) {
    std::string out;
    EXPECT_EQ(RunHost(root(), {"ppd", "dump"}, &out), 2);
    EXPECT_EQ(RunHost(root(), {"ppd", "dump", "/no/such/file.ppd"}, &out), 1);
    EXPECT_EQ(RunHost(root(), {"ppd", "frobnicate"}, &out), 2);
    EXPECT_EQ(RunHost(root(), {"ppd", "check", "/no/such/folder"}, &out), 2);
}

// The model file with its encoding statement and the A4 page size's translation
// replaced.
std::string ModelWith(const std::string& encoding, const std::string& translation) {
    std::ifstream in(std::string(PPDUI_FIXTURES) + "/ppd/model-7350.ppd", std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string oldEncoding = "*LanguageEncoding: WindowsANSI";
    text.replace(text.find(oldEncoding), oldEncoding.size(), encoding);
    const std::string oldTranslation = " A4/A4:";
    for (std::size_t at = text.find(oldTranslation); at != std::string::npos;
         at = text.find(oldTranslation, at + 1))
        text.replace(at, oldTranslation.size(), " A4/" + translation + ":");
    return text;
}

TEST_F(HostPpd, TextsAreConvertedFromTheFilesOwnEncoding) {
    struct Case {
        const char* encoding;
        const char* translation;  // as the file writes it, bytes in hexadecimal
        const char* utf8;
    } cases[] = {{"*LanguageEncoding: ISOLatin1", "Format <E9>t<E9>", "Format \xC3\xA9t\xC3\xA9"},
                 {"*LanguageEncoding: WindowsANSI", "Papier <80>", "Papier \xE2\x82\xAC"},
                 {"*LanguageEncoding: JIS83-RKSJ", "<97708E86>", "\xE7\x94\xA8\xE7\xB4\x99"},
                 {"*LanguageEncoding: None", "Gr<F6DF>e",
                  "Gr\xC3\xB6\xC3\x9F"
                  "e"}};
    for (const Case& k : cases) {
        const std::filesystem::path file = root() / "encoded.ppd";
        std::ofstream(file, std::ios::binary) << ModelWith(k.encoding, k.translation);
        for (const char* verb : {"dump", "load"}) {
            std::string out;
            ASSERT_EQ(RunHost(root(), {"ppd", verb, file.string(), "--json"}, &out), 0)
                << k.encoding << " " << verb << ": " << out;
            auto j = nlohmann::json::parse(out, nullptr, false);
            ASSERT_FALSE(j.is_discarded()) << out;
            if (std::string(verb) != "dump") continue;
            bool seen = false;
            for (const auto& o : j["features"][0]["options"]) {
                if (o["name"] != "A4") continue;
                EXPECT_EQ(o["translation"], k.utf8) << k.encoding;
                seen = true;
            }
            EXPECT_TRUE(seen);
        }
        std::filesystem::remove(root() / "encoded.bpd");
    }
}

TEST_F(HostPpd, InputOfAnyShapeEndsInOneLine) {
    const std::string dir = root().string();
    struct Case {
        std::vector<std::string> args;
        int exit;
        const char* says;
    } cases[] = {{{"ppd", "load", ""}, 2, "file name is empty"},
                 {{"ppd", "dump", dir}, 1, "is a directory"},
                 {{"ppd", "load", dir}, 1, "is a directory"},
                 {{"devmode", "dump", dir}, 1, "is a directory"},
                 {{"settings", "P", "--in", dir}, 1, "is a directory"},
                 {{"--root", "", "atoms"}, 2, "--root needs a folder"},
                 {{"profile", "get", "", "S", "K"}, 2, "file name is empty"}};
    for (const Case& k : cases) {
        std::string out;
        EXPECT_EQ(RunHost(root(), k.args, &out), k.exit) << k.args[0] << " " << out;
        EXPECT_NE(out.find(k.says), std::string::npos) << out;
        EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line: " << out;
    }
}

TEST_F(HostPpd, VoidTableEntriesKeep255WhereNoOptionIsNamed) {
    const std::filesystem::path file = root() / "void.ppd";
    std::ofstream(file, std::ios::binary)
        << "*PPD-Adobe: \"4.3\"\n*NickName: \"Void\"\n"
           "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n*PageSize A4: \"a4\"\n"
           "*CloseUI: *PageSize\n"
           "*UIConstraints: *Missing *PageSize A4\n"
           "*UIConstraints: *PageSize A4 *Missing\n"
           "*UIConstraints: *Missing A *PageSize\n"
           "*OrderDependency: 10 AnySetup *Missing\n"
           "*OrderDependency: 20 AnySetup *Missing Opt\n";
    std::string out;
    ASSERT_EQ(RunHost(root(), {"ppd", "dump", file.string(), "--json"}, &out), 0) << out;
    const auto j = nlohmann::json::parse(out);
    const auto& c = j["uiConstraints"];
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].dump(), R"({"feature1":-1,"feature2":0,"option1":255,"option2":0})");
    EXPECT_EQ(c[1].dump(), R"({"feature1":-1,"feature2":-1,"option1":0,"option2":255})");
    EXPECT_EQ(c[2].dump(), R"({"feature1":-1,"feature2":0,"option1":-1,"option2":255})");
    const auto& o = j["orderDependencies"];
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0]["feature"], -1);
    EXPECT_EQ(o[0]["option"], 255);
    EXPECT_EQ(o[1]["option"], -1);
}

}  // namespace
