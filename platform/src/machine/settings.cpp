// Machine settings kept in the machine store: the user's country, the 8-bit code
// page, the user and computer names, whether the user is an administrator, and
// the clock (real, or a fixed local time for tests).
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "internal/machine_settings.h"
#include "internal/store.h"
#include "platform/machine.h"

namespace platform {
namespace {

const store::SchemaPart kSchema{
    "machine", "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)"};

// Country codes (the telephone country code the platform uses) of common territories.
int CountryOfTerritory(const std::string& territory) {
    static const std::map<std::string, int> codes = {
        {"US", 1},  {"CA", 2},   {"RU", 7},   {"GR", 30},  {"NL", 31}, {"BE", 32},
        {"FR", 33}, {"ES", 34},  {"HU", 36},  {"IT", 39},  {"CH", 41}, {"AT", 43},
        {"GB", 44}, {"DK", 45},  {"SE", 46},  {"NO", 47},  {"PL", 48}, {"DE", 49},
        {"MX", 52}, {"BR", 55},  {"AU", 61},  {"NZ", 64},  {"JP", 81}, {"KR", 82},
        {"CN", 86}, {"TW", 886}, {"PT", 351}, {"FI", 358}, {"CZ", 420}};
    auto it = codes.find(territory);
    return it == codes.end() ? 1 : it->second;
}

std::string DefaultCountry() {
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (const char* n : names) {
        const char* v = std::getenv(n);
        if (!v || !*v) continue;
        std::string s = v;
        auto us = s.find('_');
        if (us == std::string::npos || us + 3 > s.size()) continue;
        return std::to_string(CountryOfTerritory(s.substr(us + 1, 2)));
    }
    return "1";
}

std::string DefaultUser() {
    // The reentrant form: threads asking at once each read into their own buffer.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name && *found->pw_name)
        return found->pw_name;
    if (const char* u = std::getenv("USER"); u && *u) return u;
    return "user";
}

std::string DefaultComputer() {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0]) {
        std::string s = host;
        if (auto dot = s.find('.'); dot != std::string::npos) s.resize(dot);
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        return s;
    }
    return "COMPUTER";
}

std::string DefaultOf(const std::string& key) {
    if (key == "country") return DefaultCountry();
    if (key == "codepage") return "1252";
    if (key == "user") return DefaultUser();
    if (key == "computer") return DefaultComputer();
    if (key == "admin") return "yes";
    if (key == "clock") return "real";
    return {};
}

bool AllDigits(const std::string& v) {
    return !v.empty() && v.size() <= 9 &&
           std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Checks "YYYY-MM-DDTHH:MM:SS" (seconds optional) and normalizes it.
std::optional<SYSTEMTIME> ParseLocalTime(const std::string& v) {
    int y, mo, d, h, mi, s = 0;
    char t;
    int n = std::sscanf(v.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &y, &mo, &d, &t, &h, &mi, &s);
    if (n < 6 || (t != 'T' && t != ' ')) return std::nullopt;
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1601 || y > 30827 || mo < 1 || mo > 12 || d < 1 || d > days[mo - 1] || h > 23 ||
        mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (mo == 2 && d == 29 && !leap) return std::nullopt;
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    return st;
}

std::atomic<unsigned> settingsGeneration{1};

}  // namespace

unsigned SettingsGeneration() {
    return settingsGeneration.load();
}

std::optional<SYSTEMTIME> FixedClock() {
    std::string v = ppdui::GetMachineSetting("clock");
    if (v == "real") return std::nullopt;
    return ParseLocalTime(v);
}

}  // namespace platform

namespace ppdui {

const std::vector<std::string>& MachineSettingKeys() {
    static const std::vector<std::string> keys = {"country",  "codepage", "user",
                                                  "computer", "admin",    "clock"};
    return keys;
}

std::string GetMachineSetting(const std::string& key) {
    namespace store = platform::store;
    // Each thread keeps the values it read until the store's change stamp moves (a
    // commit by any process): the locale and clock questions of every call then cost
    // no store read, and threads never wait for each other. Inside a transaction the
    // store is read directly, since that thread's view may differ from what is
    // committed.
    struct Kept {
        store::ChangeStamp stamp;
        std::unordered_map<std::string, std::string> values;
    };
    thread_local Kept kept;
    const bool keep = !store::InTransaction();
    if (keep) {
        const store::ChangeStamp stamp = store::CurrentChangeStamp();
        if (!(kept.stamp == stamp)) {
            kept.values.clear();
            kept.stamp = stamp;
        } else if (auto found = kept.values.find(key); found != kept.values.end()) {
            return found->second;
        }
    }
    platform::store::Statement st("SELECT value FROM settings WHERE key=?");
    st.bind(1, key);
    std::string value;
    if (st.step()) {
        value = st.text(0);
    } else if (st.failed()) {
        return platform::DefaultOf(key);  // not kept: the store could not be read
    } else {
        value = platform::DefaultOf(key);
    }
    // Kept under the stamp taken before the read: a commit since moves the stamp, and
    // the next call reads again.
    if (keep) kept.values.emplace(key, value);
    return value;
}

std::optional<std::string> SetMachineSetting(const std::string& key, const std::string& value) {
    const auto& keys = MachineSettingKeys();
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
        return "unknown machine setting '" + key + "'";
    std::string v = value;
    if (key == "country" && (!platform::AllDigits(v) || std::stol(v) == 0))
        return "country must be a positive number";
    if (key == "codepage" && v != "1252" && v != "932") return "codepage must be 1252 or 932";
    if ((key == "user" || key == "computer") && (v.empty() || v.size() > 255))
        return key + " must be 1 to 255 characters";
    if (key == "admin" && v != "yes" && v != "no") return "admin must be yes or no";
    if (key == "clock" && v != "real") {
        auto t = platform::ParseLocalTime(v);
        if (!t) return "clock must be a local time such as 2026-12-15T08:30:00, or real";
        char buf[48];
        std::snprintf(buf, sizeof buf, "%04u-%02u-%02uT%02u:%02u:%02u", t->wYear, t->wMonth,
                      t->wDay, t->wHour, t->wMinute, t->wSecond);
        v = buf;
    }
    bool ok = platform::store::Write([&] {
        platform::store::Statement st(
            "INSERT INTO settings(key,value) VALUES(?,?) "
            "ON CONFLICT(key) DO UPDATE SET value=excluded.value");
        st.bind(1, key).bind(2, v);
        return st.run();
    });
    if (!ok) return "the machine store could not be written";
    platform::settingsGeneration.fetch_add(1);
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> MachineSettings() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& k : MachineSettingKeys())
        out.emplace_back(k, GetMachineSetting(k));
    return out;
}

}  // namespace ppdui
