/*
 * Checks the conversion between bytes and UTF-16 in code pages 1252 and 932 and in UTF-8. Two
 * helpers measure a text, convert it and compare the two lengths; the round trips and some checks
 * of damaged input go through them. Buffer limits and error codes are tested by calling the
 * functions directly, with the last error read right after the failing call. The final test
 * switches the machine's own code page and sees the system default follow it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/machine.h"
#include "temp_root.h"

namespace {

class CodePageTest : public testing_support::TempRootTest {};

// The first call has no buffer and returns the length needed; the second must fill exactly that
// many units. A result of 0, from empty input or a failure, gives an empty string. The size is
// passed explicitly, so no terminator is counted.
std::u16string ToWide(UINT cp, const std::string& bytes, DWORD flags = 0) {
    int n =
        MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string out(static_cast<std::size_t>(n), u'\0');
    if (n > 0) {
        EXPECT_EQ(MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()),
                                      out.data(), n),
                  n);
    }
    return out;
}

// Measures and converts as ToWide does. The used pointer goes to both calls and must be null for
// UTF-8, which refuses it.
std::string ToBytes(UINT cp, const std::u16string& text, BOOL* used = nullptr) {
    int n = WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                nullptr, used);
    std::string out(static_cast<std::size_t>(n), '\0');
    if (n > 0) {
        EXPECT_EQ(WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), out.data(),
                                      n, nullptr, used),
                  n);
    }
    return out;
}

TEST_F(CodePageTest, CharactersOfEachCodePage) {
    // Lengths differ between the sides: the seven UTF-8 bytes of the last row become three units,
    // one for the euro sign and a surrogate pair for the other character.
    struct Case {
        UINT cp;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {1252, "Paper A4", u"Paper A4"},
        {1252, "\x80\x93\xE9\xFF", u"\u20AC\u201C\u00E9\u00FF"},
        {1252, "\x81\x9D", u"\u0081\u009D"},  // bytes without a character keep their number
        {932, "A\\~", u"A\\~"},
        {932, "\x82\xA0\x83\x41", u"\u3042\u30A2"},  // hiragana a, katakana a
        {932, "\xB1\xDF", u"\uFF71\uFF9F"},          // half-width katakana
        {932, "\x88\x9F\x81\x40", u"\u4E9C\u3000"},  // a kanji, ideographic space
        {932, "\x87\x40", u"\u2460"},                // circled one (vendor row 13)
        {CP_UTF8, "\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u20AC\U0001F600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cp << " " << c.bytes);
        EXPECT_EQ(ToWide(c.cp, c.bytes), c.text);
        // Starts as TRUE, so the check below passes only if the conversion itself clears it.
        BOOL used = TRUE;
        EXPECT_EQ(ToBytes(c.cp, c.text, c.cp == CP_UTF8 ? nullptr : &used), c.bytes);
        if (c.cp != CP_UTF8) {
            EXPECT_FALSE(used);
        }
    }
}

TEST_F(CodePageTest, BufferRules) {
    WCHAR wide[8];
    // -1 takes the terminator along.
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, nullptr, 0), 4);
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, wide, 8), 4);
    EXPECT_EQ(std::u16string(wide), u"abc");
    // With an explicit length of 3 no terminator is added, so the result is 3 and not 4.
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 3, wide, 8), 3);
    // Clears the error so that the code read next must come from the failing call.
    SetLastError(0);
    // Seven units are needed with the terminator and three are offered. The call fails with 0 and
    // doesn't report a shortened text.
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abcdef", -1, wide, 3), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 0, wide, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(MultiByteToWideChar(437, 0, "abc", -1, wide, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "abc", -1, wide, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);

    char narrow[8];
    // Two bytes for the kana, one for b and one for the terminator make 4; a buffer of 3 fails and
    // one of 4 just fits.
    EXPECT_EQ(WideCharToMultiByte(932, 0, u"\u3042b", -1, nullptr, 0, nullptr, nullptr), 4);
    EXPECT_EQ(WideCharToMultiByte(932, 0, u"\u3042b", -1, narrow, 3, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(WideCharToMultiByte(932, 0, u"\u3042b", -1, narrow, 4, nullptr, nullptr), 4);
    // The expected literal is split because b is a hex digit and would be read as part of the
    // escape before it.
    EXPECT_EQ(std::string(narrow),
              "\x82\xA0"
              "b");
    BOOL used = FALSE;
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"x", -1, narrow, 8, nullptr, &used), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(CodePageTest, CharactersWithoutACode) {
    struct Case {
        UINT cp;
        std::u16string text;
        const char* defaultChar;
        std::string bytes;
    } cases[] = {
        {1252, u"a\u3042b", nullptr, "a?b"},
        {1252, u"a\U0001F600b", "*", "a*b"},  // one default for the whole pair
        {932, u"\u00E9\u20AC", nullptr, "??"},
        {1252, u"\xD800x", nullptr, "?x"},  // a lone surrogate
    };
    for (const auto& c : cases) {
        char out[16] = {};
        // Starts as FALSE here, the reverse of the round trip, since each row must set it.
        BOOL used = FALSE;
        int n = WideCharToMultiByte(c.cp, 0, c.text.data(), static_cast<int>(c.text.size()), out,
                                    sizeof out, c.defaultChar, &used);
        EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), c.bytes);
        EXPECT_TRUE(used);
    }
    // Undefined or cut byte sequences: the code page's default, or a failure when strict.
    EXPECT_EQ(ToWide(932, "\x82"), u"\u30FB");
    // The cut sequence E2 82 gives one replacement character, the z after it survives, and the
    // stray FF gives another.
    EXPECT_EQ(ToWide(CP_UTF8, "a\xE2\x82z\xFF"), u"a\uFFFDz\uFFFD");
    WCHAR w[8];
    EXPECT_EQ(MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, "a\x82", 2, w, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
    // C0 80 is an overlong form of the zero character, which UTF-8 doesn't allow.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xC0\x80", 2, w, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
}

TEST_F(CodePageTest, SystemCodePageFollowsTheMachine) {
    EXPECT_EQ(GetACP(), 1252u);
    // The same two bytes are read again after the switch: two characters in 1252, one kana in 932.
    EXPECT_EQ(ToWide(CP_ACP, "\x82\xA0"), u"\u201A\u00A0");
    EXPECT_FALSE(IsDBCSLeadByte(0x82));
    // The returned optional holds a value on failure, so an empty one means the setting was
    // stored.
    ASSERT_FALSE(ppdui::SetMachineSetting("codepage", "932").has_value());
    EXPECT_EQ(GetACP(), 932u);
    EXPECT_EQ(ToWide(CP_ACP, "\x82\xA0"), u"\u3042");
    EXPECT_TRUE(IsDBCSLeadByte(0x82));
    EXPECT_FALSE(IsDBCSLeadByte('A'));
}

}  // namespace
