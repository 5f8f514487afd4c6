// A large description made from the demo PPD file: `installables` more installable
// features of three choices each and `constraints` constraints between them, spread
// over the pairs by a fixed sequence, so every run measures the same file.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

inline std::string GeneratedPpd(std::string demo, int installables, int constraints) {
    std::string features;
    for (int i = 0; i < installables; ++i) {
        const std::string name = "Unit" + std::to_string(i);
        features += "*OpenUI *" + name + "/Unit " + std::to_string(i) + ": PickOne\n";
        features += "*Default" + name + ": " + (i % 3 == 0 ? "None" : "Two") + "\n";
        features += "*" + name + " None/Not Installed: \"\"\n";
        features += "*" + name + " One/One: \"\"\n";
        features += "*" + name + " Two/Two: \"\"\n";
        features += "*CloseUI: *" + name + "\n";
    }
    std::string table;
    std::uint32_t state = 12345;
    auto next = [&state](std::uint32_t below) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % below;
    };
    const char* choices[] = {"None", "One", "Two"};
    for (int c = 0; c < constraints && installables > 1; ++c) {
        const std::uint32_t a = next(static_cast<std::uint32_t>(installables));
        std::uint32_t b = next(static_cast<std::uint32_t>(installables));
        if (b == a) b = (a + 1) % static_cast<std::uint32_t>(installables);
        table += "*UIConstraints: *Unit" + std::to_string(a) + " " + choices[next(3)] + " *Unit" +
                 std::to_string(b);
        if (c % 4 != 0) table += std::string(" ") + choices[next(3)];
        table += "\n";
    }
    const std::string close = "*CloseGroup: InstallableOptions";
    const std::size_t at = demo.find(close);
    if (at == std::string::npos) return std::string();
    demo.insert(at + close.size() + 1, table);
    demo.insert(at, features);
    return demo;
}

}  // namespace bench
