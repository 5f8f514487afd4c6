// The support web address: built from the configured site and the site language,
// and refused for anything a setting could use to open something other than a site.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "sheets/support/support_web.h"

namespace {

std::string Address(std::u16string_view site, std::u16string_view language = u"en") {
    const auto address = sheets::SupportAddress(site, language);
    return address ? ppdui::ToUtf8(*address) : "(none)";
}

TEST(SupportWeb, AddressOfTheSite) {
    const std::string path = "/cgi-bin/vantages.cgi?MDL=prn417&LNG=en&SRC=DRIVER";
    EXPECT_EQ(Address(u"https://support.example.com"), "https://support.example.com" + path);
    EXPECT_EQ(Address(u"https://support.example.com/"), "https://support.example.com" + path);
    EXPECT_EQ(Address(u"HTTP://example.com:8080"), "HTTP://example.com:8080" + path);
    EXPECT_EQ(Address(u"http://example.com", u"pt-BR"),
              "http://example.com/cgi-bin/vantages.cgi?MDL=prn417&LNG=pt-BR&SRC=DRIVER");
}

TEST(SupportWeb, RefusesWhatIsNotASite) {
    for (const char16_t* site :
         {u"", u"support.example.com", u"file:///etc/passwd", u"https://", u"https:///x",
          u"https://example.com/path", u"https://example.com?q=1", u"https://user@example.com",
          u"https://exa mple.com", u"https://example.com:", u"https://example.com:80:81",
          u"https://example.com:http", u"https://-example.com", u"ftp://example.com",
          u"javascript:alert(1)", u"https://example.com\\x"})
        EXPECT_EQ(Address(site), "(none)") << ppdui::ToUtf8(site);
    for (const char16_t* language : {u"", u"e n", u"en&LNG=fr", u"abcdefghijklmnopq"})
        EXPECT_EQ(Address(u"https://example.com", language), "(none)") << ppdui::ToUtf8(language);
}

}  // namespace
