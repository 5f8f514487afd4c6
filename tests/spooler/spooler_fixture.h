// A fresh machine with one driver ("Test Model", its PPD as data file) and one
// printer ("Office") installed through the spooler's own calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/spooler.h"
#include "temp_root.h"

namespace spooler_test {

inline constexpr char kPpdText[] = "*PPD-Adobe: \"4.3\"\n*ModelName: \"Test Model\"\n";

// Installs the driver and the printer; the test fails when that does not work.
void InstallTestPrinter(const std::u16string& printer = u"Office");

// A printer handle that closes itself.
struct Handle {
    HANDLE h = nullptr;
    Handle() = default;
    explicit Handle(HANDLE v) : h(v) {}
    ~Handle() {
        if (h) ClosePrinter(h);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
};

// Opens a printer with `access` (0 for the default); null on failure.
HANDLE Open(const std::u16string& name, ACCESS_MASK access = 0);

// A buffer of `size` bytes aligned for the spooler's records.
struct Buffer {
    explicit Buffer(std::size_t size) : words((size + 7) / 8 + 1), bytes(size) {}
    LPBYTE data() { return reinterpret_cast<LPBYTE>(words.data()); }
    std::vector<std::uint64_t> words;
    std::size_t bytes;
};

class SpoolerTest : public testing_support::TempRootTest {
  protected:
    void SetUp() override {
        TempRootTest::SetUp();
        InstallTestPrinter();
    }
};

}  // namespace spooler_test
