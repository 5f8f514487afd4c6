// Waiting for something another process or thread does: the condition is looked at
// again and again until it holds or the deadline passes.
#pragma once

#include <chrono>
#include <functional>

namespace testing_support {

// Long enough for a program to start and answer on a loaded two-core machine; a
// test that passes waits only as long as the thing takes.
inline constexpr unsigned kPatienceMs = 60000;
inline constexpr std::chrono::milliseconds kPatience{kPatienceMs};

// True once `condition` holds; false when it still does not at the deadline.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = kPatience);

}  // namespace testing_support
