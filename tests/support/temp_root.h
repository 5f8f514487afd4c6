// A fresh machine root in a temporary folder for each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class TempRootTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
};

// Runs a program with the given arguments (no shell) and returns its exit code;
// its standard output and error are collected into `out`.
int RunProgram(const std::string& program, const std::vector<std::string>& args, std::string* out);

// Runs the host program against `root`.
int RunHost(const std::filesystem::path& root, const std::vector<std::string>& args,
            std::string* out);

}  // namespace testing_support
