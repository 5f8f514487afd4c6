#include "command.h"

#include <algorithm>

namespace host {

namespace {
std::vector<Command>& Registry() {
    static std::vector<Command> commands;
    return commands;
}
}  // namespace

RegisterCommand::RegisterCommand(const Command& c) {
    auto& r = Registry();
    r.insert(std::upper_bound(
                 r.begin(), r.end(), c,
                 [](const Command& a, const Command& b) { return std::string(a.name) < b.name; }),
             c);
}

const std::vector<Command>& Commands() {
    return Registry();
}

bool Args::flag(const std::string& name) {
    auto it = std::find(words_.begin(), words_.end(), "--" + name);
    if (it == words_.end()) return false;
    words_.erase(it);
    return true;
}

std::optional<std::string> Args::option(const std::string& name) {
    const std::string key = "--" + name;
    for (auto it = words_.begin(); it != words_.end(); ++it) {
        if (*it == key) {
            if (it + 1 == words_.end()) throw UsageError{key + " needs a value"};
            std::string v = *(it + 1);
            words_.erase(it, it + 2);
            return v;
        }
        if (it->starts_with(key + "=")) {
            std::string v = it->substr(key.size() + 1);
            words_.erase(it);
            return v;
        }
    }
    return std::nullopt;
}

void Args::expect(std::size_t min, std::size_t max, const std::string& usage) const {
    noMoreOptions();
    if (words_.size() < min || words_.size() > max) throw UsageError{"usage: " + usage};
}

void Args::noMoreOptions() const {
    for (const auto& w : words_) {
        if (w.size() > 2 && w.starts_with("--")) throw UsageError{"unknown option " + w};
    }
}

}  // namespace host
