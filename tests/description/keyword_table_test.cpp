// Finding a keyword's row: every row by its own name, and names close to the
// table's names (one byte more, less or changed) exactly when the table holds them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "description/keyword_table.h"

namespace {

using namespace description;

// The row holding exactly this name, by a plain walk over the table.
int RowByWalk(const std::string& name) {
    for (int r = 0; r < kKeywordCount; ++r)
        if (name == kKeywordTable[r].keyword) return r;
    return kKeywordCount;
}

TEST(KeywordTable, RowsAreFoundByExactlyTheirNames) {
    std::vector<std::string> names = {"", "*", "Page", "Default", "JCL", "UIConstraint"};
    for (int r = 0; r < kKeywordCount; ++r) {
        const std::string k = kKeywordTable[r].keyword;
        names.push_back(k);
        names.push_back(k + "L");
        names.push_back(k.substr(0, k.size() - 1));
        names.push_back(k.substr(1));
        // Changes that keep the length and the first, middle and last bytes too.
        for (std::size_t at :
             {std::size_t{0}, std::size_t{1}, k.size() / 2, k.size() - 2, k.size() - 1}) {
            std::string changed = k;
            changed[at] = changed[at] == 'x' ? 'y' : 'x';
            names.push_back(changed);
        }
    }
    for (const std::string& name : names)
        EXPECT_EQ(FindKeyword(name.data(), name.size()), RowByWalk(name)) << name;
}

}  // namespace
