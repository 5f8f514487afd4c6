// Threads asking for the user's name at once, as two threads in the document-settings
// entry points do: the name comes from the host's user database without a shared
// result buffer (run under ThreadSanitizer).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/locale.h"
#include "temp_root.h"

namespace {

class UserNameThreads : public testing_support::TempRootTest {};

TEST_F(UserNameThreads, FourThreadsGetTheSameName) {
    WCHAR first[256] = {};
    DWORD size = 256;
    ASSERT_TRUE(GetUserNameW(first, &size));
    std::vector<std::thread> threads;
    std::vector<std::u16string> names(4);
    for (std::size_t t = 0; t < names.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                WCHAR name[256] = {};
                DWORD n = 256;
                if (!GetUserNameW(name, &n)) return;
                names[t] = name;
            }
        });
    }
    for (auto& th : threads)
        th.join();
    for (const auto& name : names)
        EXPECT_EQ(name, std::u16string(first));
}

}  // namespace
