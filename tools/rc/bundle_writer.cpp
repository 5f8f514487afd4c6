#include <algorithm>
#include <cstring>

#include "compiler.h"
#include "platform/resource_bundle.h"

namespace rc {

std::vector<std::uint8_t> WriteBundle(std::vector<Resource> resources) {
    namespace res = platform::resources;
    std::sort(resources.begin(), resources.end(), [](const Resource& a, const Resource& b) {
        return a.type == b.type ? a.name < b.name : a.type < b.type;
    });
    std::vector<std::uint8_t> out(sizeof(res::BundleHeader) +
                                  resources.size() * sizeof(res::BundleEntry));
    auto align = [&out] {
        while (out.size() % 4)
            out.push_back(0);
    };
    auto nameWord = [&](const ResName& n) -> std::uint32_t {
        if (!n.isString) return n.id;
        align();
        auto offset = static_cast<std::uint32_t>(out.size());
        for (char16_t ch : n.text)
            PutU16(out, ch);
        PutU16(out, 0);
        return res::kNameIsString | offset;
    };
    std::vector<res::BundleEntry> entries;
    for (const auto& r : resources) {
        res::BundleEntry e{};
        e.type = nameWord(r.type);
        e.name = nameWord(r.name);
        align();
        e.offset = static_cast<std::uint32_t>(out.size());
        e.size = static_cast<std::uint32_t>(r.data.size());
        out.insert(out.end(), r.data.begin(), r.data.end());
        entries.push_back(e);
    }
    align();
    res::BundleHeader h{};
    std::memcpy(h.magic, res::kBundleMagic, 4);
    h.count = static_cast<std::uint32_t>(entries.size());
    h.size = static_cast<std::uint32_t>(out.size());
    std::memcpy(out.data(), &h, sizeof h);
    if (!entries.empty())
        std::memcpy(out.data() + sizeof h, entries.data(), entries.size() * sizeof(entries[0]));
    return out;
}

}  // namespace rc
