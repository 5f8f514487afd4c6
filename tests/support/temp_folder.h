// A folder of a test's own in the temporary folder, made fresh and removed with it.
#pragma once

#include <filesystem>

namespace testing_support {

// A new, empty folder whose name starts with `stem`; empty when none could be made.
std::filesystem::path MakeTempFolder(const char* stem);

class TempFolder {
  public:
    TempFolder() : path_(MakeTempFolder("ppdui-test-")) {}
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace testing_support
