// ppdui options [NAME] [-o FEATURE=CHOICE]... [--json]
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command.h"
#include "default_printer.h"
#include "description/queries.h"
#include "printer_context.h"
#include "printer_defaults.h"
#include "printer_options.h"
#include "spooler_util.h"

using namespace description;

namespace host {
namespace {

// Lists a printer's PPD features with their choices, or stores new default settings chosen by
// keyword. Run resolves the printer name and calls List when no choice was given, otherwise Set.
// List turns the description and the current selections into JSON, which is printed as it is or
// laid out by PrintFeatures. Set applies the choices to a copy of the current settings, passes
// that copy through a second PrinterContext for the driver's merge, checks the outcome and only
// then stores it.
const char kHelp[] =
    "usage: ppdui options [NAME] [--json]\n"
    "       ppdui options [NAME] -o|--option FEATURE=CHOICE [-o FEATURE=CHOICE]... [--json]\n\n"
    "Without -o: the printer's PPD features in their two groups (the document\n"
    "features and the printer's installed options), each with its choices: the\n"
    "keyword, the name a person reads, '*' at the printer's current default, and the\n"
    "selection a constraint of the description forbids the choice with.\n"
    "With -o: sets the printer's default settings by keyword (--option is the same\n"
    "as -o), as the document pages set them: the fields a predefined feature stands\n"
    "for (paper size, paper source, resolution, duplex, collate, media type, ...)\n"
    "and the feature's selection, then the driver's merge and adjustment; the result\n"
    "is stored as the printer's default record. A choice that a constraint forbids\n"
    "with the other selections is refused, naming both; an unknown feature or choice\n"
    "is refused with the valid ones. Needs an administrator. ppdui print takes the\n"
    "same -o for one job. The name may be left out for the default printer.\n";

using Json = nlohmann::ordered_json;

// A type outside the three known ones is shown as "unknown" and does not stop the listing.
const char* UiTypeName(std::uint16_t type) {
    switch (type) {
        case kUiBoolean:
            return "boolean";
        case kUiPickOne:
            return "pickOne";
        case kUiPickMany:
            return "pickMany";
        default:
            return "unknown";
    }
}

// Turns a pair of positions into keywords. A position for which the lookup gives null becomes an
// empty string, so the object has the same two keys either way.
Json ChoiceJson(const PackedDescription* d, FeatureOption choice) {
    const PackedFeature* f = FeatureAt(d, choice.feature);
    const PackedOption* o = OptionAt(d, f, choice.option);
    return {{"feature", f ? Keyword(d, f->name) : ""}, {"choice", o ? Keyword(d, o->name) : ""}};
}

// Every feature with its choices, the current default and the forbidden choices.
Json FeaturesJson(const PackedDescription* d, const Selections& selections) {
    Json groups = Json::array();
    Json document{{"group", "document"}, {"features", Json::array()}};
    Json installable{{"group", "installable"}, {"features", Json::array()}};
    // Position of the feature in the whole description, the index that `selections` uses. It
    // advances in the loop header, so a skipped feature still counts: if feature 1 has no options,
    // the next one still reads selection 2.
    std::uint32_t number = 0;
    for (const PackedFeature* f = FirstFeature(d); f; f = NextFeature(d, f), ++number) {
        // A keyword that gave a feature no option (PageSizeL) offers nothing to choose.
        if (!FirstOption(d, f)) continue;
        const std::uint8_t selected = selections.at(number);
        Json choices = Json::array();
        std::uint32_t position = 0;
        for (const PackedOption* o = FirstOption(d, f); o; o = NextOption(d, o), ++position) {
            // Tests this choice against the current selections as if it were picked; the result
            // names the selection that stands in the way, or is empty.
            const auto conflict = FindConflict(d, selections, {number, position});
            choices.push_back({{"keyword", Keyword(d, o->name)},
                               {"text", DisplayName(d, o->name, o->translation)},
                               {"isDefault", position == selected},
                               {"conflict", conflict ? ChoiceJson(d, *conflict) : Json(nullptr)}});
        }
        // When the selection matches no option, "default" is null and no choice is marked as the
        // default.
        const PackedOption* current = OptionAt(d, f, selected);
        Json feature{{"keyword", Keyword(d, f->name)},
                     {"text", DisplayName(d, f->name, f->translation)},
                     {"uiType", UiTypeName(f->uiType)},
                     {"default", current ? Json(Keyword(d, current->name)) : Json(nullptr)},
                     {"choices", choices}};
        (f->installable ? installable : document)["features"].push_back(feature);
    }
    // Added after the loop because push_back copies: a group added earlier would stay empty. The
    // document group comes first in both output forms.
    groups.push_back(document);
    groups.push_back(installable);
    return groups;
}

// Works from the same JSON that --json prints, so the two forms show the same data. It relies on
// the keys that FeaturesJson writes.
void PrintFeatures(const Json& groups) {
    for (const Json& group : groups) {
        std::printf("%s\n",
                    group["group"] == "document" ? "Document features" : "Installed options");
        for (const Json& f : group["features"]) {
            std::printf("  %s (%s)\n", f["keyword"].get<std::string>().c_str(),
                        f["text"].get<std::string>().c_str());
            // Finds the longest keyword of this feature, so the columns are aligned per feature
            // and not over the whole list.
            std::size_t width = 0;
            for (const Json& c : f["choices"])
                width = std::max(width, c["keyword"].get<std::string>().size());
            for (const Json& c : f["choices"]) {
                std::string line = std::string("    ") + (c["isDefault"].get<bool>() ? "* " : "  ");
                const std::string keyword = c["keyword"].get<std::string>();
                // `width` is the maximum over these same keywords, so the subtraction cannot go
                // below zero. With a width of 8, "A4" gets 8 - 2 + 2 = 8 spaces, and the longest
                // keyword gets 2.
                line += keyword + std::string(width - keyword.size() + 2, ' ') +
                        c["text"].get<std::string>();
                // Adds for instance "(not with Duplex=None)" to a choice that the current
                // selections forbid.
                if (!c["conflict"].is_null())
                    line += "  (not with " + c["conflict"]["feature"].get<std::string>() + "=" +
                            c["conflict"]["choice"].get<std::string>() + ")";
                std::printf("%s\n", line.c_str());
            }
        }
    }
}

int List(const std::string& name, bool json) {
    Printer printer(name);
    // Null stands for no record from the caller. The context uses the printer's handle, so
    // `printer` is declared first and destroyed last.
    PrinterContext context(printer.get(), name, nullptr);
    const PackedDescription* d = context->description;
    const Json groups =
        FeaturesJson(d, CurrentSelections(d, context->settings, context->printerData));
    if (json)
        std::printf("%s\n", Json{{"printer", name}, {"groups", groups}}.dump(2).c_str());
    else
        PrintFeatures(groups);
    return 0;
}

int Set(const std::string& name, const std::vector<std::string>& words, bool json) {
    // Full access is asked for at the open because this method ends by storing a new default
    // record.
    Printer printer(name, PRINTER_ALL_ACCESS);
    // Lives outside the block below, since the edited settings have to outlast the context they
    // were copied from.
    settings::DriverDevmode chosen;
    Json set = Json::array();
    std::vector<FeatureOption> choices;
    {
        PrinterContext current(printer.get(), name, nullptr);
        const PackedDescription* d = current->description;
        // Holds positions and no pointers into the description, so the list can be used again with
        // the second context.
        choices = ParseChoices(d, words);
        // The choices change this copy; the context's own settings stay as they were.
        chosen = current->settings;
        ApplyChoices(d, current->printerData, chosen, choices);
        // The keywords are looked up here, while the description that `d` points to still exists.
        for (const FeatureOption& c : choices)
            set.push_back(ChoiceJson(d, c));
    }
    // The driver's merge and adjustment, as for any record a caller hands in.
    PrinterContext merged(printer.get(), name, &chosen.dm);
    // The merge may have changed what was asked for, so the choices are compared with the merged
    // settings. This comes before the store, so a throw here leaves the old defaults in place.
    CheckChoicesKept(merged->description, merged->printerData, merged->settings, choices);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&merged->settings);
    // The length is the public part plus the driver's private part, both taken from the merged
    // record: a dmSize of 220 and a dmDriverExtra of 2252 make 2472 bytes.
    StorePrinterDefaults(
        printer.get(), name,
        {bytes, bytes + merged->settings.dm.dmSize + merged->settings.dm.dmDriverExtra});
    if (json) {
        std::printf("%s\n", Json{{"printer", name}, {"set", set}}.dump(2).c_str());
        return 0;
    }
    for (const Json& c : set)
        std::printf("%s=%s\n", c["feature"].get<std::string>().c_str(),
                    c["choice"].get<std::string>().c_str());
    std::printf("stored as the default settings of '%s'\n", name.c_str());
    return 0;
}

int Run(Args& args) {
    const bool json = args.flag("json");
    // Collects both spellings, -o and --option, into one list; whether it is empty decides between
    // listing and setting.
    const std::vector<std::string> words = args.repeated('o', "option");
    args.expect(0, 1, "ppdui options [NAME] [-o FEATURE=CHOICE]... [--json]");
    // Resolved once here, so List and Set get a definite name even when the user gave none.
    const std::string name = PrinterNameOrDefault(args.rest(), 0);
    return words.empty() ? List(name, json) : Set(name, words, json);
}

const RegisterCommand kRegister{
    {"options", "list a printer's PPD features or set its defaults by keyword", kHelp, Run}};

}  // namespace
}  // namespace host
