// The host's subcommands: each file under commands/ registers one top-level word
// ("machine", "printer", ...) with its handler.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

// The words after the subcommand, with helpers for flags.
class Args {
  public:
    explicit Args(std::vector<std::string> words) : words_(std::move(words)) {}

    // Removes "--name" from the words and says whether it was there.
    bool flag(const std::string& name);
    // Removes "-c" from the words and says whether it was there.
    bool shortFlag(char c);
    // Removes "--name VALUE" (or "--name=VALUE") and returns VALUE; throws
    // UsageError when the value is missing.
    std::optional<std::string> option(const std::string& name);
    // Removes every "-S VALUE", "-SVALUE", "--long VALUE" and "--long=VALUE" (S the
    // one-letter name) and returns the values in their order; throws UsageError when
    // a value is missing.
    std::vector<std::string> repeated(char shortName, const std::string& longName);
    // The remaining positional words.
    const std::vector<std::string>& rest() const { return words_; }
    // Throws UsageError unless exactly `n` positional words remain (or between min and max).
    void expect(std::size_t min, std::size_t max, const std::string& usage) const;
    // Throws UsageError when an unknown "--" word remains.
    void noMoreOptions() const;

  private:
    std::vector<std::string> words_;
};

// Bad input: the host prints "ppdui: <message>" and exits 2.
struct UsageError {
    std::string message;
};
// A failure of the operation: "ppdui: <message>", exit 1.
struct Failure {
    std::string message;
};

using Handler = int (*)(Args& args);

struct Command {
    const char* name;
    const char* summary;
    const char* help;  // full text printed by --help
    Handler run;
};

struct RegisterCommand {
    explicit RegisterCommand(const Command& c);
};

const std::vector<Command>& Commands();
// One line per command: its name and summary.
void PrintCommandList(std::FILE* out);
// The command of that name, or null.
const Command* FindCommand(const std::string& name);

}  // namespace host
