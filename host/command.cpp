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

void PrintCommandList(std::FILE* out) {
    for (const Command& c : Registry())
        std::fprintf(out, "  %-12s %s\n", c.name, c.summary);
}

const Command* FindCommand(const std::string& name) {
    for (const Command& c : Registry())
        if (name == c.name) return &c;
    return nullptr;
}

bool Args::flag(const std::string& name) {
    auto it = std::find(words_.begin(), words_.end(), "--" + name);
    if (it == words_.end()) return false;
    words_.erase(it);
    return true;
}

bool Args::shortFlag(char c) {
    auto it = std::find(words_.begin(), words_.end(), std::string("-") + c);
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

std::vector<std::string> Args::repeated(char shortName, const std::string& longName) {
    const std::string flag = std::string("-") + shortName;
    const std::string key = "--" + longName;
    std::vector<std::string> values;
    for (std::size_t i = 0; i < words_.size();) {
        const std::string& w = words_[i];
        std::size_t used = 0;
        std::string value;
        if (w == flag || w == key) {
            if (i + 1 == words_.size()) throw UsageError{w + " needs a value"};
            value = words_[i + 1];
            used = 2;
        } else if (w.starts_with(key + "=")) {
            value = w.substr(key.size() + 1);
            used = 1;
        } else if (w.size() > 2 && w.starts_with(flag) && !w.starts_with("--")) {
            value = w.substr(2);
            used = 1;
        }
        if (!used) {
            ++i;
            continue;
        }
        values.push_back(value);
        words_.erase(words_.begin() + static_cast<long>(i),
                     words_.begin() + static_cast<long>(i + used));
    }
    return values;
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
