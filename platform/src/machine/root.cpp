#include "internal/root.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "internal/files.h"
#include "platform/machine.h"
#include "platform/text.h"

namespace platform {
namespace {

std::mutex rootMutex;
std::filesystem::path cachedRoot;
std::atomic<unsigned> generation{1};

std::filesystem::path DefaultRoot() {
    if (const char* r = std::getenv("PPDUI_ROOT"); r && *r) return r;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return std::filesystem::path(x) / "ppdui";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / ".local/share/ppdui";
}

bool ForbiddenChar(char16_t c) {
    return c < 0x20 || c == u'<' || c == u'>' || c == u'"' || c == u'|' || c == u'?' || c == u'*';
}

// One component of a platform path: as given, and as the host spells it.
struct Component {
    std::u16string_view name;
    std::string utf8;
};

// Finds a directory entry of `dir` whose name equals the component's ignoring case;
// the name as given when there is none (`missing` is then set once the whole folder
// was read).
std::filesystem::path MatchComponent(const std::filesystem::path& dir, const Component& comp,
                                     bool* missing) {
    std::error_code ec;
    std::filesystem::path exact = dir / comp.utf8;
    if (std::filesystem::exists(std::filesystem::symlink_status(exact, ec))) return exact;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::u16string entry = ppdui::ToUtf16(it->path().filename().string());
        if (ppdui::EqualsNoCase(entry, comp.name)) return it->path();
    }
    if (!ec) *missing = true;
    return exact;
}

// The fixed folders every machine has (see internal/paths.h).
void CreateFixedFolders(const std::filesystem::path& root) {
    std::error_code ec;
    std::filesystem::create_directories(root / "drive_c/WINDOWS/System32", ec);
    std::filesystem::create_directories(root / "drive_c/WINDOWS/Temp", ec);
}

}  // namespace

std::filesystem::path RootPath() {
    std::lock_guard lock(rootMutex);
    if (cachedRoot.empty()) {
        cachedRoot = std::filesystem::absolute(DefaultRoot());
        std::error_code ec;
        std::filesystem::create_directories(cachedRoot, ec);
        // The machine's state is its user's alone, also in a root made before.
        KeepToOwner(cachedRoot);
        CreateFixedFolders(cachedRoot);
    }
    return cachedRoot;
}

unsigned RootGeneration() {
    return generation.load();
}

namespace {

// A platform path taken apart: the host folder of its drive and its components.
// False for a name the platform refuses.
bool SplitPath(std::u16string_view p, std::u16string& path, std::filesystem::path* base,
               std::vector<Component>* components) {
    if (p.empty()) return false;
    path.assign(p);
    for (auto& c : path) {
        if (c == u'/') c = u'\\';
    }
    if (path.starts_with(u"\\\\")) return false;  // device and network paths are not served
    std::size_t pos = 0;
    bool hostDrive = false;
    if (path.size() >= 2 && path[1] == u':') {
        char16_t d = ppdui::FoldCase(path[0]);
        if (d < u'A' || d > u'Z') return false;
        if (d == u'Z') {
            *base = "/";
            hostDrive = true;
        } else {
            *base = RootPath() / (std::string("drive_") + static_cast<char>(d - u'A' + 'a'));
        }
        pos = 2;
    } else {
        *base = RootPath() / "drive_c";
    }
    while (pos <= path.size()) {
        std::size_t next = path.find(u'\\', pos);
        if (next == std::u16string::npos) next = path.size();
        std::u16string_view comp = std::u16string_view(path).substr(pos, next - pos);
        pos = next + 1;
        if (comp.empty() || comp == u".") continue;
        if (comp == u"..") return false;
        for (char16_t c : comp) {
            if (ForbiddenChar(c) || (c == u':' && !hostDrive)) return false;
        }
        components->push_back({comp, ppdui::ToUtf8(comp)});
    }
    return true;
}

// The host path of the first `count` components, spelled as given.
std::string Spelled(const std::filesystem::path& base, const std::vector<Component>& components,
                    std::size_t count) {
    std::string exact = base.native();
    for (std::size_t i = 0; i < count; ++i) {
        if (!exact.ends_with('/')) exact += '/';
        exact += components[i].utf8;
    }
    return exact;
}

bool Exists(const std::string& hostPath) {
    struct stat st;
    return ::lstat(hostPath.c_str(), &st) == 0;
}

}  // namespace

std::filesystem::path SpelledPath(std::u16string_view p) {
    std::u16string path;
    std::filesystem::path base;
    std::vector<Component> components;
    if (!SplitPath(p, path, &base, &components)) return {};
    return Spelled(base, components, components.size());
}

std::filesystem::path MapPath(std::u16string_view p) {
    std::u16string path;
    std::filesystem::path base;
    std::vector<Component> components;
    if (!SplitPath(p, path, &base, &components)) return {};
    // Whatever part of the name, as spelled, names an entry is what the walk without
    // case would find for that part: the whole name first, then ever shorter leading
    // parts, each with one look.
    std::size_t known = components.size();
    std::string exact = Spelled(base, components, known);
    if (Exists(exact)) return exact;
    while (known > 0) {
        --known;
        if (Exists(Spelled(base, components, known))) break;
    }
    // The rest is found component by component without regard to case; below a
    // missing one nothing can exist, so the rest keep their spelling.
    std::filesystem::path out =
        known > 0 ? std::filesystem::path(Spelled(base, components, known)) : base;
    bool missing = false;
    for (std::size_t i = known; i < components.size(); ++i) {
        if (missing) {
            out /= components[i].utf8;
            continue;
        }
        out = MatchComponent(out, components[i], &missing);
    }
    return out;
}

std::u16string UnmapPath(const std::filesystem::path& hostPath) {
    std::filesystem::path abs = std::filesystem::absolute(hostPath).lexically_normal();
    std::filesystem::path root = RootPath();
    auto rel = abs.lexically_relative(root);
    std::string first = rel.empty() ? std::string() : rel.begin()->string();
    if (!rel.empty() && first.size() == 7 && first.starts_with("drive_")) {
        std::u16string out;
        out.push_back(static_cast<char16_t>(std::toupper(static_cast<unsigned char>(first[6]))));
        out += u":";
        auto it = rel.begin();
        for (++it; it != rel.end(); ++it) {
            out += u"\\";
            out += ppdui::ToUtf16(it->string());
        }
        if (out.size() == 2) out += u"\\";
        return out;
    }
    std::u16string out = u"Z:";
    for (auto it = abs.begin(); it != abs.end(); ++it) {
        if (it->string() == "/") continue;
        out += u"\\";
        out += ppdui::ToUtf16(it->string());
    }
    if (out.size() == 2) out += u"\\";
    return out;
}

}  // namespace platform

namespace ppdui {

std::string MachineRoot() {
    return platform::RootPath().string();
}

void SetMachineRoot(const std::string& dir) {
    {
        std::lock_guard lock(platform::rootMutex);
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        platform::cachedRoot = std::filesystem::absolute(dir);
        platform::KeepToOwner(platform::cachedRoot);
        platform::CreateFixedFolders(platform::cachedRoot);
        ::setenv("PPDUI_ROOT", platform::cachedRoot.c_str(), 1);
    }
    platform::generation.fetch_add(1);
}

}  // namespace ppdui
