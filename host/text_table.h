// Lists for people: a header line and columns as wide as their widest entry.
#pragma once

#include <string>
#include <vector>

namespace host {

struct TextTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    // Columns whose entries are aligned to the right (numbers).
    std::vector<bool> rightAligned;
};

// Tenths of a millimetre as millimetres for a table: 2159 as "215.9", 2100 as "210".
std::string Millimetres(long tenths);

// Prints the header and the rows to standard output, columns two spaces apart;
// the last column is not padded. Widths count characters, not bytes.
void PrintTable(const TextTable& table);

}  // namespace host
