#include <cstring>
#include <vector>

#include <gtest/gtest.h>
#include "platform/devmode.h"
#include "platform/error.h"

namespace {

TEST(IsValidDevmode, StatedSizesMustFitTheBuffer) {
    struct Case {
        WORD size;
        WORD extra;
        std::size_t buffer;
        bool valid;
        DWORD error;
    } cases[] = {
        {220, 2252, 2472, true, 0},
        {220, 0, 220, true, 0},
        {188, 112, 300, true, 0},  // the older format
        {212, 0, 212, true, 0},
        {102, 0, 102, true, 0},  // the oldest public part
        {220, 2252, 2471, false, ERROR_INSUFFICIENT_BUFFER},
        {220, 0, 219, false, ERROR_INSUFFICIENT_BUFFER},
        {100, 0, 220, false, ERROR_INVALID_DATA},
        {0, 0, 220, false, ERROR_INVALID_DATA},
        {221, 0, 300, false, ERROR_INVALID_DATA},
        {220, 0, 60, false, ERROR_INSUFFICIENT_BUFFER},  // cannot even hold the size fields
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << "+" << c.extra << " in " << c.buffer);
        std::vector<std::uint8_t> bytes(std::max<std::size_t>(c.buffer, 220), 0);
        auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
        dm->dmSize = c.size;
        dm->dmDriverExtra = c.extra;
        SetLastError(0);
        EXPECT_EQ(IsValidDevmodeW(dm, c.buffer) != FALSE, c.valid);
        if (!c.valid) {
            EXPECT_EQ(GetLastError(), c.error);
        }
    }
    EXPECT_FALSE(IsValidDevmodeW(nullptr, 220));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(IsValidDevmode, UnterminatedNamesAreMended) {
    DEVMODEW dm{};
    dm.dmSize = sizeof dm;
    for (auto& c : dm.dmDeviceName)
        c = u'A';
    for (auto& c : dm.dmFormName)
        c = u'B';
    ASSERT_TRUE(IsValidDevmodeW(&dm, sizeof dm));
    EXPECT_EQ(dm.dmDeviceName[31], 0);
    EXPECT_EQ(dm.dmDeviceName[30], u'A');
    EXPECT_EQ(dm.dmFormName[31], 0);
}

}  // namespace
