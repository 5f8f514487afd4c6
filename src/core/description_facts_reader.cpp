// What the settings rules read from a packed description.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/shared_description.h"
#include "description/attachments.h"
#include "description/packed_description.h"
#include "description/queries.h"
#include "description/text_forms.h"

using namespace basics;
using namespace description;
using namespace settings;

namespace core {

namespace {

using namespace description;

// An offset without text gives an empty string, because building a std::string from a null pointer
// is undefined.
std::string TextOrEmpty(const PackedDescription* d, std::uint32_t offset) {
    const char* text = Text(d, offset);
    return text ? std::string(text) : std::string();
}

// Narrows to 16 bits: a default of 40000 would come out as -25536.
SHORT Number(const PackedDescription* d, int slot) {
    return static_cast<SHORT>(DefaultNumber(d, slot));
}

// Ties the facts to the description block. They are worked out in the constructor and const
// afterwards, so a pointer to them can be handed to several callers without copying.
class FactsAttachment : public BlockAttachment {
  public:
    explicit FactsAttachment(const PackedDescription& d) : facts(ReadDescriptionFacts(d)) {}
    const DescriptionFacts facts;
};

BlockAttachment* MakeFacts(const PackedDescription* d) {
    return new (std::nothrow) FactsAttachment(*d);
}

}  // namespace

// Copies what it reads into plain values and strings, so the result does not point back into the
// packed block. A feature the description lacks shows up as a flag, an empty list or a default.
DescriptionFacts ReadDescriptionFacts(const PackedDescription& description) {
    const PackedDescription* d = &description;
    DescriptionFacts f;
    f.defaultBin = static_cast<SHORT>(DefaultBin(d));
    f.defaultResolution = static_cast<SHORT>(DefaultResolution(d));
    const PackedFeature* resolution = Slot(d, kResolution);
    // Options whose name gives no positive number are skipped, so this list can be shorter than
    // the feature's option list and its indexes need not match the option indexes.
    for (const PackedOption* o = FirstOption(d, resolution); o; o = NextOption(d, o)) {
        const long dpi = NumberAt(d, o->name);
        if (dpi > 0) {
            f.resolutions.push_back(static_cast<int>(dpi));
        }
    }
    f.colorDevice = d->colorDevice != 0;
    f.duplexHasOptions = DuplexHasOptions(d);
    // Only the presence of an invocation for "true" counts here; its text is not kept.
    f.collateTrueInvocation = BooleanInvocation(d, Slot(d, kCollate), true) != nullptr;
    f.printerCaps = d->printerCaps;
    f.landscapeMinus90 = d->landscapeOrientation == 2;
    f.languageLevel = d->languageLevel;
    f.ppdChecksum = d->ppdChecksum;

    // The extra element keeps the buffer non-empty, so data() is a usable pointer even with no
    // document features.
    std::vector<std::uint8_t> selections(static_cast<std::size_t>(d->documentFeatureCount) + 1,
                                         255);
    f.documentFeatureCount = DocumentDefaults(d, selections.data());
    // The array in the facts has a fixed size. With 3 document features the first 3 bytes are
    // copied and the rest stay 255; features beyond the array's size are cut off by the min.
    std::memset(f.documentDefaults, 255, sizeof f.documentDefaults);
    std::memcpy(f.documentDefaults, selections.data(),
                std::min<std::size_t>(sizeof f.documentDefaults, d->documentFeatureCount));

    f.sleepTime = SleepModeValue(d, 2);
    f.defaultSwitches = d->defaultSwitches;
    f.showBiasVolt = d->showBiasVolt != 0;
    f.compMode1028 = d->compMode1028 != 0;
    f.multiplePage = Number(d, kMultiplePage);
    f.tonerSaveMode = Number(d, kTonerSaveMode);
    f.mediaType = Number(d, kMediaType);
    f.hrc = Number(d, kHrc);
    f.pageProtect = Number(d, kPageProtect);
    f.graphicsMode = Number(d, kGraphicsMode);
    f.ttMode = static_cast<WORD>(DefaultNumber(d, kTtMode));
    f.biasVolt = Number(d, kBiasVolt);

    // Without a memory option the field keeps its initial value.
    if (const PackedOption* memory = FirstOption(d, Slot(d, kVmOption))) {
        f.firstVmBytes = OptionAs<PackedMemoryOption>(memory)->vmBytes;
    }
    f.jobTimeout = d->jobTimeout;
    f.waitTimeout = d->waitTimeout;
    // Same pattern as the document defaults, but the buffer starts at 0 instead of 255.
    std::vector<std::uint8_t> installable(static_cast<std::size_t>(d->installableFeatureCount) + 1,
                                          0);
    f.installableFeatureCount = InstallableDefaults(d, installable.data());
    std::memcpy(f.installableDefaults, installable.data(),
                std::min<std::size_t>(sizeof f.installableDefaults, d->installableFeatureCount));

    const PackedFeature* pageSize = Slot(d, kPageSize);
    // Tells a missing feature apart from one without options, since both leave the list empty.
    f.hasPageSize = pageSize != nullptr;
    for (const PackedOption* o = FirstOption(d, pageSize); o; o = NextOption(d, o)) {
        const auto* size = OptionAs<PackedPageSizeOption>(o);
        PaperFacts paper;
        paper.keyword = TextOrEmpty(d, o->name);
        paper.translation = TextOrEmpty(d, o->translation);
        paper.width = size->width;
        paper.height = size->height;
        // Page sizes get their code from the keyword, while the papers below carry theirs as a
        // number in the invocation.
        paper.code = PaperCode(paper.keyword.c_str());
        f.pageSizes.push_back(std::move(paper));
    }
    const PackedFeature* paperFeature = Slot(d, kPaper);
    f.hasPaper = paperFeature != nullptr;
    for (const PackedOption* o = FirstOption(d, paperFeature); o; o = NextOption(d, o)) {
        PaperFacts paper;
        paper.keyword = TextOrEmpty(d, o->name);
        paper.translation = TextOrEmpty(d, o->translation);
        // Width and height are not set for these entries; only page sizes have them.
        paper.code = static_cast<int>(NumberAt(d, OptionAs<PackedPlainOption>(o)->invocation));
        f.papers.push_back(std::move(paper));
    }
    return f;
}

const DescriptionFacts* DescriptionFactsOf(const PackedDescription& description) {
    // The cast is unchecked, so the kFacts slot must hold nothing but a FactsAttachment. The
    // result belongs to the block: callers must not delete it or use it after releasing the
    // description.
    const auto* kept = static_cast<const FactsAttachment*>(
        Attachment(&description, AttachmentSlot::kFacts, MakeFacts));
    return kept ? &kept->facts : nullptr;
}

}  // namespace core
