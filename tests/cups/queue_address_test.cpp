// Server queue addresses: what a port may be, and the form the spooler keeps.
#include <gtest/gtest.h>

#include "platform/spooler_admin.h"
#include "temp_root.h"

namespace {

TEST(QueueAddress, WellFormedAddressesAndTheirKeptForm) {
    // Each pair is the address given and the form Uri() returns: the scheme in lower case, a
    // missing port filled in as 631 for ipp and ipps alike, and the brackets kept around an IPv6
    // host.
    const std::pair<const char*, const char*> cases[] = {
        {"ipp://127.0.0.1:8631/printers/Q", "ipp://127.0.0.1:8631/printers/Q"},
        {"IPP://print.example.com/printers/Front_Desk-2",
         "ipp://print.example.com:631/printers/Front_Desk-2"},
        {"ipps://[::1]:443/printers/q.1", "ipps://[::1]:443/printers/q.1"},
        {"ipps://host/printers/a+b~c", "ipps://host:631/printers/a+b~c"},
    };
    for (const auto& [port, kept] : cases) {
        std::string why;
        const auto q = ppdui::ParseServerQueue(port, why);
        ASSERT_TRUE(q) << port << ": " << why;
        EXPECT_EQ(q->Uri(), kept);
    }
    std::string why;
    // The host field holds the IPv6 address without its brackets; the third case above shows Uri()
    // putting them back.
    const auto q = ppdui::ParseServerQueue("ipps://[fe80::1]:8443/printers/Q", why);
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->encrypted);
    EXPECT_EQ(q->host, "fe80::1");
    EXPECT_EQ(q->port, 8443);
    EXPECT_EQ(q->Resource(), "/printers/Q");
}

// Only an address: no user, no path beyond the queue, no characters a command line,
// a path or an address would read otherwise.
TEST(QueueAddress, RefusesWhatIsNotOnlyAnAddress) {
    // Ports 0 and 65536 lie just outside the range 1 to 65535. A colon with no digits is refused,
    // although leaving out the colon as well gives 631. A leading hyphen could pass for a
    // command-line option, and %2F is an encoded slash.
    const char* const refused[] = {
        "ipp://",
        "ipp://host",
        "ipp://host/printers/",
        "ipp://host/classes/Q",
        "ipp://user@host/printers/Q",
        "ipp://host;rm/printers/Q",
        "ipp://-host/printers/Q",
        "ipp://host:0/printers/Q",
        "ipp://host:65536/printers/Q",
        "ipp://host:/printers/Q",
        "ipp://host:63x/printers/Q",
        "ipp://[::1/printers/Q",
        "ipp://[::1]x/printers/Q",
        "ipp://host/printers/Q/",
        "ipp://host/printers/Q?x=1",
        "ipp://host/printers/../admin",
        "ipp://host/printers/..",
        "ipp://host/printers/a b",
        "ipp://host/printers/a%2Fb",
        "ipp://host/printers/$(id)",
        "http://host/printers/Q",
        "USB001",
    };
    for (const char* port : refused) {
        // Declared afresh for each address, so a non-empty text proves that this very refusal gave
        // a reason.
        std::string why;
        EXPECT_FALSE(ppdui::ParseServerQueue(port, why)) << port;
        EXPECT_FALSE(why.empty()) << port;
    }
    // Looks at the scheme alone, in any letter case: this address counts although it names no
    // queue.
    EXPECT_TRUE(ppdui::IsServerQueuePort("Ipps://x"));
    EXPECT_FALSE(ppdui::IsServerQueuePort("USB001"));
}

class QueuePortTest : public testing_support::TempRootTest {};

// printer add refuses a malformed queue port before anything is installed.
TEST_F(QueuePortTest, PrinterAddRefusesAMalformedQueue) {
    std::string out;
    ASSERT_EQ(testing_support::RunHost(root(), {"machine", "set", "admin", "yes"}, &out), 0);
    const std::string ppd = std::string(PPDUI_SOURCE_DIR) + "/host/demo/CV7350.PPD";
    // The message checked next ties exit code 2 to the address rather than to some other bad
    // argument.
    EXPECT_EQ(
        testing_support::RunHost(
            root(), {"printer", "add", "P", "--ppd", ppd, "--port", "ipp://a b/printers/Q"}, &out),
        2);
    EXPECT_NE(out.find("invalid queue address 'ipp://a b/printers/Q'"), std::string::npos) << out;
    // An empty list shows that the refused command left no printer behind.
    EXPECT_EQ(testing_support::RunHost(root(), {"printer", "list", "--json"}, &out), 0);
    EXPECT_EQ(out, "[]\n");
}

}  // namespace
