/*
 * Prints a table in two passes, first measuring each column over the header and the rows, then
 * padding the cells to those widths. The header sets the number of columns: further cells of a
 * longer row are skipped, and a shorter row just ends early.
 */
#include "text_table.h"

#include <algorithm>
#include <cstdio>

namespace host {
namespace {

// Characters of a UTF-8 text: bytes that do not continue a sequence.
std::size_t Characters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

// The sign is kept apart because -5 / 10 is 0 and would lose it: -5 gives "-0.5".
std::string Millimetres(long tenths) {
    const std::string sign = tenths < 0 ? "-" : "";
    const long t = tenths < 0 ? -tenths : tenths;
    return sign + std::to_string(t / 10) + (t % 10 ? "." + std::to_string(t % 10) : "");
}

void PrintTable(const TextTable& table) {
    std::vector<std::size_t> widths(table.header.size(), 0);
    auto measure = [&](const std::vector<std::string>& row) {
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], Characters(row[i]));
    };
    measure(table.header);
    for (const auto& row : table.rows)
        measure(row);
    auto print = [&](const std::vector<std::string>& row) {
        std::string line;
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i) {
            // Cannot wrap below zero, since the first pass measured every cell printed here.
            const std::string pad(widths[i] - Characters(row[i]), ' ');
            const bool right = i < table.rightAligned.size() && table.rightAligned[i];
            const bool last = i + 1 == row.size();
            if (i) line += "  ";
            line += right ? pad + row[i] : last ? row[i] : row[i] + pad;
        }
        // Drops the spaces that padding, separators or an empty last cell leave at the end of the
        // line.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        std::printf("%s\n", line.c_str());
    };
    print(table.header);
    for (const auto& row : table.rows)
        print(row);
}

}  // namespace host
