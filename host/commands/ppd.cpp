// ppdui ppd dump|load|check: the printer description the module makes of a PPD file.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "command.h"
#include "description/load_description.h"
#include "description/packed_description.h"
#include "description/queries.h"
#include "description/reader.h"
#include "input_file.h"
#include "platform/machine.h"
#include "platform/text.h"
#include "ppd_text.h"
#include "ppd_verdict.h"

namespace host {
namespace {

using namespace description;
using Json = nlohmann::ordered_json;

// Turns PPD files into the module's packed description and shows the result or a verdict on it.
// Run picks one of three paths by the first word: Dump builds the block from the file's bytes,
// Load takes the block the module's loader returns, and Check asks only for a verdict on many
// files. Dump and Load keep their block in a BlockHolder, so it is freed on return and on a thrown
// Failure. Strings in the block are offsets that need the block to be resolved, which is why the
// helpers take the block pointer beside each record.
const char kHelp[] =
    "usage: ppdui ppd dump FILE [--json]\n"
    "       ppdui ppd load FILE [--json]\n"
    "       ppdui ppd check FILE|DIR... [--json]\n\n"
    "dump   reads the PPD file, packs and relocates its description and prints every\n"
    "       field of it: the header, the features with all their options, the resident\n"
    "       fonts and the order-dependency and UI-constraint tables.\n"
    "load   loads the description the way the driver does: from the packed \"BPD\" file\n"
    "       beside the PPD file when it is current, else from the PPD file (which then\n"
    "       rewrites the packed file); says which.\n"
    "check  reads every file (folders recursively) and prints one line per file, read\n"
    "       or refused with the reason, then a summary; exits 1 when any is refused.\n";

// A text of the description in UTF-8, converted from the PPD file's own encoding.
std::string Utf8Text(const PackedDescription* d, std::uint32_t offset) {
    // An absent string has a null pointer here and comes out as an empty string; callers that must
    // keep the two apart use TextOrNull.
    const char* s = Text(d, offset);
    return s ? PpdTextToUtf8(s, d->languageEncoding) : std::string();
}

// Text is asked once only for presence, because Utf8Text gives the same empty string for an absent
// text and for an empty one. In the JSON the first is null and the second is "".
Json TextOrNull(const PackedDescription* d, std::uint32_t offset) {
    return Text(d, offset) ? Json(Utf8Text(d, offset)) : Json(nullptr);
}

// JSON text; file names that are not UTF-8 are shown with replacement marks.
std::string JsonText(const Json& j) {
    return j.dump(2, ' ', false, Json::error_handler_t::replace);
}

// The array arrives as a bare pointer, so the caller answers for n being no larger than the field.
// The values go out as stored, without scaling.
Json Numbers(const Fixed* values, int n) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i)
        a.push_back(values[i]);
    return a;
}

// A number of the header, or its numbers and records one by one.
template <typename T>
Json HeaderValue(const T& value) {
    // Leans on the value's implicit conversion to Json. The two overloads below are the better
    // match for custom parameter records and for arrays.
    return value;
}
// Braced pairs that each start with a string make the library build an object and not an array of
// arrays.
Json HeaderValue(const CustomParam& p) {
    return Json{
        {"order", p.order}, {"type", p.type}, {"minimum", p.minimum}, {"maximum", p.maximum}};
}
// Arrays go element by element, and an array of arrays comes back into this overload. The
// CustomParam overload has to stand above this template, because ordinary lookup for the inner
// call sees only what is declared before it.
template <typename T, std::size_t N>
Json HeaderValue(const T (&values)[N]) {
    Json a = Json::array();
    for (const T& value : values)
        a.push_back(HeaderValue(value));
    return a;
}

// Option records come in several layouts, and the record does not say which one it has: the
// feature's optionSize does. The name, hash and translation are common to all layouts and are read
// through o; the rest needs the cast that belongs to the size. A cast that does not match the size
// would read other fields' bytes as offsets and numbers.
Json OptionJson(const PackedDescription* d, const PackedFeature* f, const PackedOption* o) {
    Json j;
    j["name"] = TextOrNull(d, o->name);
    j["nameHash"] = o->nameHash;
    j["translation"] = TextOrNull(d, o->translation);
    switch (f->optionSize) {
        case kPageSizeOptionSize: {
            auto* r = OptionAs<PackedPageSizeOption>(o);
            j["invocation"] = TextOrNull(d, r->invocation);
            j["landscapeInvocation"] = TextOrNull(d, r->landscapeInvocation);
            j["regionInvocation"] = TextOrNull(d, r->regionInvocation);
            j["width"] = r->width;
            j["height"] = r->height;
            // The count is written out because Numbers cannot see the array's length; it has to
            // follow the record if the field changes.
            j["imageableArea"] = Numbers(r->imageableArea, 6);
            j["imageableAreaLandscape"] = Numbers(r->imageableAreaLandscape, 6);
            break;
        }
        case kResolutionOptionSize: {
            auto* r = OptionAs<PackedResolutionOption>(o);
            j["resolutionInvocation"] = TextOrNull(d, r->resolutionInvocation);
            j["jclInvocation"] = TextOrNull(d, r->jclInvocation);
            j["setInvocation"] = TextOrNull(d, r->setInvocation);
            j["screenAngle"] = r->screenAngle;
            j["screenFreq"] = r->screenFreq;
            break;
        }
        case kSlotOptionSize: {
            auto* r = OptionAs<PackedSlotOption>(o);
            j["invocation"] = TextOrNull(d, r->invocation);
            // The slot layout also serves the feature whose index is kVmOption. There the same
            // stored number is an amount of memory, so only the key changes, not the field that is
            // read.
            j[f->index == kVmOption ? "vmBytes" : "requiresPageRegion"] = r->requiresPageRegion;
            break;
        }
        // Every size not named above is read as the plain layout, which adds a single invocation
        // string to the common part.
        default:
            j["invocation"] = TextOrNull(d, OptionAs<PackedPlainOption>(o)->invocation);
            break;
    }
    return j;
}

// The JSON type keeps insertion order, so the order of the assignments here is the order of the
// printed keys.
Json DescriptionJson(const PackedDescription* d) {
    Json j;
// Each field kind of the header list selects one of these macros: DUMP_HEADER_FIELD pastes the
// kind onto DUMP_, and #field turns the member's name into the key. A field nickName listed as
// kText thus becomes j["nickName"] = TextOrNull(d, d->nickName).
#define DUMP_kNumber(field) j[#field] = HeaderValue(d->field);
#define DUMP_kText(field) j[#field] = TextOrNull(d, d->field);
// The value comes from PpdPath and not from the field, so each field of this kind shows the PPD
// path.
#define DUMP_kWideText(field) j[#field] = ppdui::ToUtf8(ppdui::WideView(PpdPath(d)));
// These kinds expand to nothing on purpose. A kind in the list that has no macro here leaves an
// undeclared name and stops the build, so a new kind cannot drop out of the dump unnoticed.
#define DUMP_kList(field)
#define DUMP_kSlots(field)
#define DUMP_kReserved(field)
#define DUMP_HEADER_FIELD(field, offset, what) DUMP_##what(field)
    // The header's numbers and strings as its field list names them; the slots, lists
    // and tables follow.
    PPDUI_PACKED_HEADER_FIELDS(DUMP_HEADER_FIELD)
#undef DUMP_HEADER_FIELD
#undef DUMP_kNumber
#undef DUMP_kText
#undef DUMP_kWideText
#undef DUMP_kList
#undef DUMP_kSlots
#undef DUMP_kReserved
    Json slots = Json::array();
    // The position in the array is the predefined feature's number. An empty slot is therefore
    // written as null and not skipped, which would shift the ones after it.
    for (int i = 0; i < kPredefinedCount; ++i) {
        const PackedFeature* f = Slot(d, i);
        slots.push_back(f ? TextOrNull(d, f->name) : Json(nullptr));
    }
    j["slots"] = slots;
    Json features = Json::array();
    // Document and installable features are in one chain; the installable field tells them apart.
    for (const PackedFeature* f = FirstFeature(d); f; f = NextFeature(d, f)) {
        Json fj;
        fj["name"] = TextOrNull(d, f->name);
        fj["nameHash"] = f->nameHash;
        fj["translation"] = TextOrNull(d, f->translation);
        fj["defaultOption"] = f->defaultOption;
        fj["optionSize"] = f->optionSize;
        fj["index"] = f->index;
        fj["flags"] = f->flags;
        fj["uiType"] = f->uiType;
        fj["groupPosition"] = f->groupPosition;
        fj["installable"] = f->installable;
        Json options = Json::array();
        // The feature is handed on with each option because OptionJson needs its optionSize to
        // choose the layout.
        for (const PackedOption* o = FirstOption(d, f); o; o = NextOption(d, o))
            options.push_back(OptionJson(d, f, o));
        fj["options"] = options;
        features.push_back(fj);
    }
    j["features"] = features;
    Json fonts = Json::array();
    for (const PackedFont* f = FirstFont(d); f; f = NextFont(d, f))
        fonts.push_back(Json{{"name", TextOrNull(d, f->name)},
                             {"nameHash", f->nameHash},
                             {"value", TextOrNull(d, f->value)},
                             {"fontNumber", f->fontNumber}});
    j["fonts"] = fonts;
    Json dependencies = Json::array();
    // A null head means the description has no such table. The key is still written, with an empty
    // array, so a reader of the JSON need not test for it. The constraint table below is treated
    // the same way.
    if (const PackedTableHead* t = OrderDependencyTable(d)) {
        for (std::size_t i = 0; i < t->count; ++i) {
            // The entry type named here has to be the one the table holds, as it decides how the
            // bytes at position i are read. Feature and option are shown as the stored numbers,
            // not as names.
            auto* e = TableEntry<PackedOrderDependency>(t, i);
            dependencies.push_back(Json{{"feature", e->feature},
                                        {"option", e->option},
                                        {"order", e->order},
                                        {"section", e->section}});
        }
    }
    j["orderDependencies"] = dependencies;
    Json constraints = Json::array();
    if (const PackedTableHead* t = ConstraintTable(d)) {
        for (std::size_t i = 0; i < t->count; ++i) {
            // An entry pairs option1 of feature1 with option2 of feature2. It is shown in the
            // direction it is stored; no mirrored entry is added.
            auto* e = TableEntry<PackedConstraint>(t, i);
            constraints.push_back(Json{{"feature1", e->feature1},
                                       {"option1", e->option1},
                                       {"feature2", e->feature2},
                                       {"option2", e->option2}});
        }
    }
    j["uiConstraints"] = constraints;
    return j;
}

// A short text form of the dump: the header's main fields and each feature with
// its options, one line each.
void PrintText(const PackedDescription* d) {
    // Returns a temporary string. Its c_str() lives until the end of the full printf statement, so
    // the calls below may use it directly but must not keep the pointer for a later line.
    auto text = [&](std::uint32_t offset) { return Utf8Text(d, offset); };
    std::printf("nickName      %s\n", text(d->nickName).c_str());
    std::printf("ppdChecksum   0x%04x\n", d->ppdChecksum);
    std::printf("fileVersion   %d (raw Fixed)\n", d->fileVersion);
    std::printf("languageLevel %u\nfreeVm        %u\nprinterCaps   %u\n", d->languageLevel,
                d->freeVm, d->printerCaps);
    std::printf("features      %u document, %u installable\n", d->documentFeatureCount,
                d->installableFeatureCount);
    for (const PackedFeature* f = FirstFeature(d); f; f = NextFeature(d, f)) {
        // The two marks are padded to the same width to keep the names in one column. The quotes
        // are joined to the translation before the field is padded, so the closing quote stands
        // right after the text and the spaces follow it.
        std::printf("%s %-16s %-24s default %u, %u options\n",
                    f->installable ? "  [installable]" : "  [document]   ", text(f->name).c_str(),
                    ("\"" + text(f->translation) + "\"").c_str(), f->defaultOption,
                    OptionCount(d, f));
        for (const PackedOption* o = FirstOption(d, f); o; o = NextOption(d, o))
            std::printf("      %-24s %s\n", text(o->name).c_str(), text(o->translation).c_str());
    }
    for (const PackedFont* f = FirstFont(d); f; f = NextFont(d, f))
        std::printf("  font %2u %s\n", f->fontNumber, text(f->name).c_str());
}

// Owns one block and gives it to FreeDescription at the end of the scope. Keep a single holder for
// a block, since each holder frees what it points to.
struct BlockHolder {
    PackedDescription* block = nullptr;
    ~BlockHolder() { FreeDescription(block); }
};

// Asks for the verdict first because only PpdRefusal gives a reason in words; the steps after it
// can only report that they failed. The verdict and the description are both made from the bytes
// read once here, so they speak of the same contents even if the file changes meanwhile.
int Dump(const std::string& file, bool json) {
    const std::vector<std::uint8_t> bytes = ReadInputFile(file, "the PPD file");
    std::u16string path = ppdui::PlatformPathOf(file);
    if (const std::string refusal = PpdRefusal(bytes, path); !refusal.empty())
        throw Failure{file + ": refused: " + refusal};
    PrinterDescription* read = ReadPpdBytes(bytes.data(), bytes.size(), path.c_str(), nullptr);
    // A failed read leaves the holder empty, so the one test below covers reading, packing and
    // relocating. Its short circuit keeps RelocateDescription from being called with no block, and
    // relocation comes before any field is printed.
    BlockHolder holder{read ? PackDescription(read) : nullptr};
    if (!holder.block || !RelocateDescription(holder.block))
        throw Failure{file + ": cannot pack the description"};
    if (json)
        std::printf("%s\n", JsonText(DescriptionJson(holder.block)).c_str());
    else
        PrintText(holder.block);
    return 0;
}

// No verdict is asked for here, so a file that yields no description ends in one general message
// without the reason; dump or check gives it.
int Load(const std::string& file, bool json) {
    RequireRegularFile(file, "the PPD file");
    std::u16string path = ppdui::PlatformPathOf(file);
    // The value that stands if the loader leaves the source unset.
    LoadSource source = LoadSource::kRebuilt;
    BlockHolder holder{LoadDescription(path.c_str(), &source)};
    if (!holder.block) throw Failure{file + ": no description could be loaded"};
    const char* how = source == LoadSource::kPackedFile ? "packed file" : "rebuilt";
    if (json) {
        Json j;
        j["file"] = file;
        j["source"] = how;
        j["blockSize"] = holder.block->blockSize;
        j["nickName"] = TextOrNull(holder.block, holder.block->nickName);
        std::printf("%s\n", JsonText(j).c_str());
    } else {
        std::printf("%s: %s (%u bytes)\n", file.c_str(),
                    source == LoadSource::kPackedFile ? "used the packed file"
                                                      : "rebuilt from the PPD file",
                    holder.block->blockSize);
    }
    return 0;
}

// The whole list is gathered and sorted before the first file is read. A wrong name among the
// inputs therefore ends the command before any result line is printed.
int Check(const std::vector<std::string>& inputs, bool json) {
    std::vector<std::filesystem::path> files;
    for (const std::string& in : inputs) {
        std::filesystem::path p(in);
        if (std::filesystem::is_directory(p)) {
            // Every regular file is taken, whatever its extension. With the default options the
            // iterator does not follow links to folders, so a link back to a parent cannot make it
            // loop.
            for (const auto& e : std::filesystem::recursive_directory_iterator(p))
                if (e.is_regular_file()) files.push_back(e.path());
        } else if (std::filesystem::is_regular_file(p)) {
            files.push_back(p);
        } else {
            throw UsageError{"no such file or folder: " + in};
        }
    }
    // Makes the output independent of the order in which the file system lists a folder.
    // Duplicates stay: a file named twice, or named beside its own folder, is read and counted
    // twice.
    std::sort(files.begin(), files.end());
    int readCount = 0;
    int refused = 0;
    Json lines = Json::array();
    for (const auto& f : files) {
        std::string refusal;
        // A file that cannot be read is counted as refused with the failure's message as its
        // reason, and the run goes on with the next file.
        try {
            refusal = PpdRefusal(ReadInputFile(f.string(), "the file"),
                                 ppdui::PlatformPathOf(f.string()));
        } catch (const Failure& failure) {
            refusal = failure.message;
        }
        // An empty text is the only sign of success, from PpdRefusal as well as from the catch
        // above.
        const bool ok = refusal.empty();
        if (ok)
            ++readCount;
        else
            ++refused;
        if (json) {
            // JSON lines are collected and printed as one document at the end, while the text form
            // prints each line as soon as its file is done.
            lines.push_back(Json{{"file", f.string()},
                                 {"read", ok},
                                 {"reason", ok ? Json(nullptr) : Json(refusal)}});
        } else if (ok) {
            std::printf("read     %s\n", f.string().c_str());
        } else {
            std::printf("refused  %s: %s\n", f.string().c_str(), refusal.c_str());
        }
    }
    if (json) {
        Json j{{"files", lines}, {"readCount", readCount}, {"refusedCount", refused}};
        std::printf("%s\n", JsonText(j).c_str());
    } else {
        std::printf("%zu files: %d read, %d refused\n", files.size(), readCount, refused);
    }
    // Each file raises exactly one counter. With three files and one refusal the summary is "3
    // files: 2 read, 1 refused" and the exit code 1; a folder without files gives zeros and exit
    // code 0.
    return refused ? 1 : 0;
}

// The verb is word 0 of the words that are not options, so expect(2, 2) stands for the verb and
// exactly one file.
int Run(Args& args) {
    bool json = args.flag("json");
    args.noMoreOptions();
    if (args.rest().empty()) throw UsageError{"usage: ppdui ppd dump|load|check ..."};
    std::string verb = args.rest()[0];
    if (verb == "dump") {
        args.expect(2, 2, "ppdui ppd dump FILE [--json]");
        return Dump(args.rest()[1], json);
    }
    if (verb == "load") {
        args.expect(2, 2, "ppdui ppd load FILE [--json]");
        return Load(args.rest()[1], json);
    }
    if (verb == "check") {
        // Tested by hand because check has a lower limit, the verb and one input, but no upper
        // one.
        if (args.rest().size() < 2) throw UsageError{"usage: ppdui ppd check FILE|DIR... [--json]"};
        return Check(std::vector<std::string>(args.rest().begin() + 1, args.rest().end()), json);
    }
    throw UsageError{"unknown ppd command '" + verb + "'"};
}

// Constructed when the program starts, which is how Run becomes known without being called by name
// here. The unnamed namespace lets each command file have its own Run, kHelp and kRegister.
const RegisterCommand kRegister{
    {"ppd", "read a PPD file into the driver's description", kHelp, Run}};

}  // namespace
}  // namespace host
