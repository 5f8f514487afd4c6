// Packing a finished read into one block: the same code runs twice, first adding
// up the sizes, then writing into a zeroed block of exactly that size.
#include <cstring>
#include <limits>
#include <new>

#include "description/finalize.h"
#include "description/packed_description.h"
#include "description/reader.h"
#include "description/table_positions.h"

namespace description {
namespace {

// Hands out 4-byte aligned pieces; writes only when it has a block.
class BlockWriter {
  public:
    explicit BlockWriter(unsigned char* base) : base_(base) {}

    std::uint32_t Reserve(std::size_t bytes) {
        std::size_t offset = size_;
        size_ += (bytes + 3) & ~static_cast<std::size_t>(3);
        if (size_ > std::numeric_limits<std::uint32_t>::max()) tooLarge_ = true;
        return static_cast<std::uint32_t>(offset);
    }
    template <typename T>
    T* Record(std::uint32_t offset) {
        return base_ ? reinterpret_cast<T*>(base_ + offset) : nullptr;
    }
    std::uint32_t String(const char* text) {
        if (!text) return 0;
        std::size_t length = std::strlen(text);
        std::uint32_t offset = Reserve(length + 1);
        if (base_ && !tooLarge_) std::memcpy(base_ + offset, text, length);
        return offset;
    }
    std::size_t size() const { return size_; }
    bool tooLarge() const { return tooLarge_; }
    // Memory ran out while writing: the block is not to be used.
    void Fail() { failed_ = true; }
    bool failed() const { return failed_; }
    bool writing() const { return base_ != nullptr; }

  private:
    unsigned char* base_;
    std::size_t size_ = 0;
    bool tooLarge_ = false;
    bool failed_ = false;
};

std::uint32_t PackOption(BlockWriter& w, const ParsedFeature& f, const ParsedOption& o) {
    std::uint32_t at = w.Reserve(f.optionSize);
    std::uint32_t name = w.String(o.name);
    std::uint32_t translation = w.String(o.translation);
    auto fillCommon = [&](auto* r) {
        r->name = name;
        r->nameHash = o.nameHash;
        r->translation = translation;
    };
    switch (f.optionSize) {
        case kPageSizeOptionSize: {
            std::uint32_t inv = w.String(o.invocation);
            std::uint32_t land = w.String(o.landscapeInvocation);
            std::uint32_t region = w.String(o.regionInvocation);
            if (auto* r = w.Record<PackedPageSizeOption>(at)) {
                fillCommon(r);
                r->invocation = inv;
                r->landscapeInvocation = land;
                r->regionInvocation = region;
                r->width = o.width;
                r->height = o.height;
                std::memcpy(r->imageableArea, o.imageableArea, sizeof r->imageableArea);
                std::memcpy(r->imageableAreaLandscape, o.imageableAreaLandscape,
                            sizeof r->imageableAreaLandscape);
            }
            break;
        }
        case kResolutionOptionSize: {
            std::uint32_t res = w.String(o.resolutionInvocation);
            std::uint32_t jcl = w.String(o.jclInvocation);
            std::uint32_t set = w.String(o.setInvocation);
            if (auto* r = w.Record<PackedResolutionOption>(at)) {
                fillCommon(r);
                r->resolutionInvocation = res;
                r->jclInvocation = jcl;
                r->setInvocation = set;
                r->screenAngle = o.screenAngle;
                r->screenFreq = o.screenFreq;
            }
            break;
        }
        case kSlotOptionSize: {  // also the size of memory options
            std::uint32_t inv = w.String(o.invocation);
            if (auto* r = w.Record<PackedSlotOption>(at)) {
                fillCommon(r);
                r->invocation = inv;
                r->requiresPageRegion = f.index == kVmOption ? o.vmBytes : o.requiresPageRegion;
            }
            break;
        }
        default: {
            std::uint32_t inv = w.String(o.invocation);
            if (auto* r = w.Record<PackedPlainOption>(at)) {
                fillCommon(r);
                r->invocation = inv;
            }
            break;
        }
    }
    return at;
}

void PackPass(PrinterDescription& d, BlockWriter& w) {
    std::uint32_t headerAt = w.Reserve(sizeof(PackedDescription));
    PackedDescription* h = w.Record<PackedDescription>(headerAt);

    std::size_t pathLength = 0;
    while (d.ppdPath[pathLength])
        ++pathLength;
    std::uint32_t pathAt = w.Reserve((pathLength + 1) * sizeof(WCHAR));
    if (w.writing() && !w.tooLarge())
        std::memcpy(w.Record<unsigned char>(pathAt), d.ppdPath, pathLength * sizeof(WCHAR));

    std::uint32_t nickName = w.String(d.nickName);
    std::uint32_t password = w.String(d.password);
    std::uint32_t exitServer = w.String(d.exitServer);
    std::uint32_t customCode = w.String(d.customPageSizeCode);
    std::uint32_t jclBegin = w.String(d.jclBegin);
    std::uint32_t jclToPs = w.String(d.jclToPsInterpreter);
    std::uint32_t jclEnd = w.String(d.jclEnd);
    std::uint32_t sleepMode = w.String(d.sleepModeList);
    std::uint32_t language = w.String(d.defaultLanguage);

    TablePositions positions(d);
    std::size_t dependencyCount = 0;
    for (auto* o = d.orderDependencies; o && dependencyCount < kMaxTableEntries; o = o->next)
        ++dependencyCount;
    std::uint32_t dependenciesAt =
        w.Reserve(sizeof(PackedTableHead) + dependencyCount * sizeof(PackedOrderDependency));
    if (auto* head = w.Record<PackedTableHead>(dependenciesAt)) {
        head->count = static_cast<std::uint16_t>(dependencyCount);
        head->entrySize = sizeof(PackedOrderDependency);
        auto* e = reinterpret_cast<PackedOrderDependency*>(head + 1);
        std::size_t i = 0;
        for (auto* o = d.orderDependencies; o && i < dependencyCount; o = o->next, ++i, ++e) {
            positions.Find(o->feature, o->option, &e->feature, &e->option);
            if (e->option == -1) e->feature = -1;
            e->order = o->order;
            e->section = o->section;
        }
    }

    std::size_t constraintCount = 0;
    for (auto* c = d.uiConstraints; c && constraintCount < kMaxTableEntries; c = c->next)
        ++constraintCount;
    std::uint32_t constraintsAt =
        w.Reserve(sizeof(PackedTableHead) + constraintCount * sizeof(PackedConstraint));
    if (auto* head = w.Record<PackedTableHead>(constraintsAt)) {
        head->count = static_cast<std::uint16_t>(constraintCount);
        head->entrySize = sizeof(PackedConstraint);
        auto* e = reinterpret_cast<PackedConstraint*>(head + 1);
        std::size_t i = 0;
        for (auto* c = d.uiConstraints; c && i < constraintCount; c = c->next, ++i, ++e) {
            positions.Find(c->feature1, c->option1, &e->feature1, &e->option1);
            positions.Find(c->feature2, c->option2, &e->feature2, &e->option2);
            if (e->option1 == -1 || e->feature2 == -1 || e->option2 == -1) e->feature1 = -1;
        }
    }

    std::uint32_t firstFeature = 0;
    PackedFeature* previousFeature = nullptr;
    for (ParsedFeature* f = d.features; f; f = f->next) {
        std::uint32_t at = w.Reserve(sizeof(PackedFeature));
        std::uint32_t name = w.String(f->name);
        std::uint32_t translation = w.String(f->translation);
        PackedFeature* r = w.Record<PackedFeature>(at);
        if (r) {
            r->name = name;
            r->nameHash = f->nameHash;
            r->translation = translation;
            r->defaultOption = DefaultOptionValue(*f);
            r->optionSize = f->optionSize;
            r->index = f->index;
            r->flags = f->flags;
            r->uiType = f->uiType;
            r->groupPosition = f->groupPosition;
            r->installable = f->installable;
        }
        if (previousFeature)
            previousFeature->next = at;
        else
            firstFeature = at;
        previousFeature = r;
        PackedOption* previousOption = nullptr;
        for (ParsedOption* o = f->options; o; o = o->next) {
            std::uint32_t optionAt = PackOption(w, *f, *o);
            PackedOption* packed = w.Record<PackedOption>(optionAt);
            if (previousOption)
                previousOption->next = optionAt;
            else if (r)
                r->options = optionAt;
            previousOption = packed;
        }
    }

    std::uint32_t firstFont = 0;
    PackedFont* previousFont = nullptr;
    for (ParsedFont* f = d.fonts; f; f = f->next) {
        std::uint32_t at = w.Reserve(sizeof(PackedFont));
        std::uint32_t name = w.String(f->name);
        std::uint32_t value = w.String(f->value);
        PackedFont* r = w.Record<PackedFont>(at);
        if (r) {
            r->name = name;
            r->nameHash = f->nameHash;
            r->value = value;
            r->fontNumber = f->fontNumber;
        }
        if (previousFont)
            previousFont->next = at;
        else
            firstFont = at;
        previousFont = r;
    }

    if (!h) return;
    h->blockSize = static_cast<std::uint32_t>(w.size());
    h->ppdPath = pathAt;
    h->nickName = nickName;
    h->formatVersion = kFormatVersion;
    h->ppdChecksum = d.ppdChecksum;
    h->protocols = d.protocols;
    h->landscapeOrientation = d.landscapeOrientation;
    h->ttRasterizer = d.ttRasterizer;
    h->languageEncoding = d.languageEncoding;
    h->freeVm = d.freeVm;
    h->languageLevel = d.languageLevel;
    h->password = password;
    h->exitServer = exitServer;
    h->jobTimeout = d.jobTimeout;
    h->waitTimeout = d.waitTimeout;
    h->colorDevice = d.colorDevice;
    h->printPsError = d.printPsError;
    h->customPageSize = d.customPageSize;
    h->hwMarginsValid = d.hwMarginsValid;
    std::memcpy(h->hwMargins, d.hwMargins, sizeof h->hwMargins);
    h->customPageSizeCode = customCode;
    std::memcpy(h->customParams, d.customParams, sizeof h->customParams);
    h->maxMediaWidth = d.maxMediaWidth;
    h->maxMediaHeight = d.maxMediaHeight;
    h->extensions = d.extensions;
    h->resolutionSource = d.resolutionSource;
    h->screenAngle = d.screenAngle;
    h->screenFreq = d.screenFreq;
    h->jclBegin = jclBegin;
    h->jclEnd = jclEnd;
    h->jclToPsInterpreter = jclToPs;
    h->fileVersion = d.fileVersion;
    h->printerCaps = d.printerCaps;
    h->sleepModeList = sleepMode;
    h->macroSetting = d.macroSetting;
    h->defaultFontSetting = d.defaultFontSetting;
    h->compMode1028 = d.compMode1028;
    h->showBiasVolt = d.showBiasVolt;
    h->addUmpd = d.addUmpd;
    h->defaultSwitches = d.defaultSwitches;
    h->defaultLanguage = language;
    h->documentFeatureCount = d.documentFeatureCount;
    h->installableFeatureCount = d.installableFeatureCount;
    h->features = firstFeature;
    h->fonts = firstFont;
    h->orderDependencies = dependenciesAt;
    h->uiConstraints = constraintsAt;
}

}  // namespace

std::uint32_t OptionSizeForIndex(std::uint16_t index) {
    switch (index) {
        case kPageSize:
        case kPaper:
            return kPageSizeOptionSize;
        case kInputSlot:
            return kSlotOptionSize;
        case kVmOption:
            return kMemoryOptionSize;
        case kResolution:
            return kResolutionOptionSize;
        default:
            return kPlainOptionSize;
    }
}

PackedDescription* PackDescription(PrinterDescription* d) {
    if (!d) return nullptr;
    FinalizeBeforePacking(*d);
    std::size_t featureCount = 0;
    for (ParsedFeature* f = d->features; f; f = f->next)
        ++featureCount;
    PackedDescription* block = nullptr;
    // The counts of the two feature groups are 16-bit numbers.
    if (featureCount <= 0xFFFF) {
        ClampImageableAreas(*d);
        BlockWriter sizing(nullptr);
        PackPass(*d, sizing);
        if (!sizing.tooLarge()) {
            block = AllocateDescription(sizing.size());
            if (block) {
                BlockWriter writer(reinterpret_cast<unsigned char*>(block));
                PackPass(*d, writer);
                if (writer.failed()) {
                    FreeDescription(block);
                    block = nullptr;
                }
            }
        }
    }
    ReleaseDescription(d);
    return block;
}

}  // namespace description
