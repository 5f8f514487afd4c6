// The display tests' X servers: several started at the same moment each come up on
// a display of their own.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "x_server.h"

namespace {

TEST(XServers, StartedAtOnceEachOnADisplayOfItsOwn) {
    constexpr int kServers = 4;
    std::vector<display_tests::XServer> servers(kServers);
    std::vector<char> up(kServers, 0);
    std::vector<std::thread> starting;
    for (int i = 0; i < kServers; ++i)
        starting.emplace_back([&, i] { up[static_cast<std::size_t>(i)] = servers[i].Start(); });
    for (auto& t : starting)
        t.join();
    std::set<std::string> names;
    for (int i = 0; i < kServers; ++i) {
        ASSERT_TRUE(up[static_cast<std::size_t>(i)]) << servers[i].output();
        names.insert(servers[i].name());
        Display* display = XOpenDisplay(servers[i].name().c_str());
        EXPECT_NE(display, nullptr) << servers[i].name();
        if (display) XCloseDisplay(display);
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kServers));
}

}  // namespace
