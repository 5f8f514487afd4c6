// Copying and handing back settings between records of different sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "settings/settings_copy.h"

using namespace settings;

namespace {

// A record of any public and private size in its own buffer, bytes patterned so
// that copied ranges can be told apart.
struct Record {
    // Holds the public part, the private part directly after it, and 16 guard bytes of 0xEE that
    // reveal a write past the end.
    std::vector<BYTE> bytes;
    Record(WORD size, WORD extra, BYTE fill, WORD driverVersion = kDriverVersion,
           WORD specVersion = 0x0401)
        : bytes(static_cast<std::size_t>(size) + extra + 16, 0xEE) {
        // The fill must come before the header fields, which it would otherwise overwrite. It
        // stops short of the guard bytes.
        std::memset(bytes.data(), fill, static_cast<std::size_t>(size) + extra);
        DEVMODEW* d = dm();
        d->dmSize = size;
        d->dmDriverExtra = extra;
        d->dmDriverVersion = driverVersion;
        d->dmSpecVersion = specVersion;
    }
    DEVMODEW* dm() { return reinterpret_cast<DEVMODEW*>(bytes.data()); }
    BYTE at(std::size_t i) const { return bytes[i]; }
};

// A known size decides the version when the record states none. An unknown size such as 200 falls
// back on the stated version, and 0 means unrecognized. Size 40 gives 0 even though it states
// 0x0401.
TEST(RecognizedVersion, KnownSizesAndOwnVersion) {
    struct Case {
        WORD size;
        WORD stated;  // the record's own dmSpecVersion
        WORD expected;
    } cases[] = {{188, 0, 0x0320},      {212, 0, 0x0400}, {220, 0, 0x0401},
                 {200, 0x0377, 0x0377}, {200, 0, 0},      {40, 0x0401, 0}};
    for (const Case& c : cases) {
        // The header fields written by Record end at byte 72. A buffer for size 40 would have 56
        // bytes, so the record is built larger and the small size is stored afterwards.
        Record r(c.size < 72 ? 72 : c.size, 0, 0, kDriverVersion, c.stated);
        r.dm()->dmSize = c.size;
        EXPECT_EQ(RecognizedVersion(r.dm()), c.expected) << c.size;
    }
}

// The public and private parts are copied separately, each up to the smaller of the two sizes: 188
// of 220 and 100 of 2252, so the result is 288. The target keeps its own sizes and driver version,
// and its spec version follows from its size, not from the source's 0x0401.
TEST(CopySettings, CopiesOverlapAndKeepsTargetShape) {
    Record source(220, 2252, 0x11, 999, 0x0401);
    Record target(188, 100, 0x22, kDriverVersion, 0);
    EXPECT_EQ(CopySettings(source.dm(), target.dm()), 188 + 100);
    DEVMODEW* t = target.dm();
    EXPECT_EQ(t->dmSize, 188);
    EXPECT_EQ(t->dmDriverExtra, 100);
    EXPECT_EQ(t->dmDriverVersion, kDriverVersion);
    EXPECT_EQ(t->dmSpecVersion, 0x0320);
    EXPECT_EQ(target.at(100), 0x11);
    EXPECT_EQ(target.at(187), 0x11);
    EXPECT_EQ(target.at(188), 0x11);  // private part starts at the target's size
    EXPECT_EQ(target.at(188 + 99), 0x11);
    EXPECT_EQ(target.at(188 + 100), 0xEE);  // nothing past the target
}

// The private part moves from offset 212 in the source to 220 in the target. Bytes 212 to 219 and
// those from 230 on have no counterpart in the source and keep the target's fill.
TEST(CopySettings, SmallerSourceLeavesTheRestOfTarget) {
    Record source(212, 10, 0x11);
    Record target(220, 2252, 0x22);
    EXPECT_EQ(CopySettings(source.dm(), target.dm()), 212 + 10);
    EXPECT_EQ(target.at(211), 0x11);
    EXPECT_EQ(target.at(212), 0x22);
    EXPECT_EQ(target.at(219), 0x22);
    EXPECT_EQ(target.at(220 + 9), 0x11);
    EXPECT_EQ(target.at(220 + 10), 0x22);
}

// Size 200 with no stated version is unrecognizable. Either side being so gives -1, and the fill
// checks show that nothing was copied before the refusal.
TEST(CopySettings, UnrecognizableRecordIsRefused) {
    Record good(220, 0, 0x11);
    Record bad(200, 0, 0x22, kDriverVersion, 0);
    EXPECT_EQ(CopySettings(bad.dm(), good.dm()), -1);
    EXPECT_EQ(CopySettings(good.dm(), bad.dm()), -1);
    EXPECT_EQ(good.at(100), 0x11);
    EXPECT_EQ(bad.at(100), 0x22);
}

TEST(TransferSettings, WithoutInputCopiesWholeRecord) {
    Record current(220, 2252, 0x33);
    Record out(220, 2252, 0x00);
    EXPECT_EQ(TransferSettings(current.dm(), nullptr, out.dm()), 1);
    // 2472 is 220 + 2252, the whole record with its header but without the guard bytes.
    EXPECT_EQ(std::memcmp(current.bytes.data(), out.bytes.data(), 2472), 0);
}

// The input supplies the shape and the current record supplies the contents. Each size is the
// smaller of the two, so 212 and 4000 become 212 and 2252. The output keeps the input's driver
// version 7 in the row whose private part is smaller than ours, and gets ours in the others.
TEST(TransferSettings, OutputTakesTheSmallerShape) {
    struct Case {
        WORD inSize, inExtra, outSize, outExtra, outDriverVersion;
    } cases[] = {
        {188, 0, 188, 0, 7},  // older, smaller caller
        {220, 2252, 220, 2252, kDriverVersion},
        {212, 4000, 212, 2252, kDriverVersion},  // bigger private part than ours
    };
    for (const Case& c : cases) {
        Record current(220, 2252, 0x33);
        Record input(c.inSize, c.inExtra, 0x44, 7, 0x0400);
        // Larger than any expected result and zero filled, so a byte written past the reported
        // shape would show up.
        Record out(220, 4000, 0x00);
        EXPECT_EQ(TransferSettings(current.dm(), input.dm(), out.dm()), 1);
        EXPECT_EQ(out.dm()->dmSize, c.outSize);
        EXPECT_EQ(out.dm()->dmDriverExtra, c.outExtra);
        EXPECT_EQ(out.dm()->dmDriverVersion, c.outDriverVersion);
        EXPECT_EQ(out.at(c.outSize - 1), 0x33);
        // With no private part this index would just repeat the check of the last public byte.
        if (c.outExtra) {
            EXPECT_EQ(out.at(c.outSize + c.outExtra - 1), 0x33);
        }
        EXPECT_EQ(out.at(c.outSize + c.outExtra), 0x00);
    }
}

// Both records have the same size, so the driver version alone makes the difference. A null
// pointer is answered with false.
TEST(IsDriverSettings, OnlyOurVersion) {
    Record ours(220, 0, 0);
    Record foreign(220, 0, 0, 0x0600);
    EXPECT_TRUE(IsDriverSettings(ours.dm()));
    EXPECT_FALSE(IsDriverSettings(foreign.dm()));
    EXPECT_FALSE(IsDriverSettings(nullptr));
}

}  // namespace
