// A profile file held as its lines, so that a write changes only the lines it
// concerns and keeps every other line, comment and order as it was.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/types.h"

namespace platform::profile {

// A profile file's platform path: a bare file name means the Windows directory.
std::u16string ProfilePath(std::u16string_view fileName);

class IniDocument {
  public:
    // Reads a file (UTF-16 with its byte-order mark, else the machine's code
    // page). Sets the platform error and returns nothing when it cannot be read;
    // a missing file gives ERROR_FILE_NOT_FOUND.
    static std::optional<IniDocument> Load(const std::filesystem::path& file);
    // A read-only document of the file, kept by the process and read again only when
    // the file on disk is another (its identity, size or times changed); its
    // sections and keys are found through an index. Nothing when Load fails.
    static std::shared_ptr<const IniDocument> LoadShared(const std::filesystem::path& file);
    // Writes the lines back, replacing the file in one step; the caller holds the
    // folder's write lock. Sets the platform error on failure.
    bool Save(const std::filesystem::path& file) const;

    // Whether the file can hold `text` as it stands: a UTF-16 file holds anything, a
    // file in the machine's code page only what that code page has.
    bool Holds(std::u16string_view text) const;

    std::vector<std::u16string> Sections() const;
    std::optional<std::vector<std::u16string>> Keys(std::u16string_view section) const;
    std::optional<std::u16string> Value(std::u16string_view section, std::u16string_view key) const;

    void Set(std::u16string_view section, std::u16string_view key, std::u16string_view value);
    void RemoveKey(std::u16string_view section, std::u16string_view key);
    void RemoveSection(std::u16string_view section);
    // The section's lines other than blanks and comments, as they stand.
    std::optional<std::vector<std::u16string>> SectionLines(std::u16string_view section) const;
    // Replaces the section's lines (the section is added when missing).
    void ReplaceSection(std::u16string_view section, const std::vector<std::u16string>& lines);

    // What identifies the file a document was read from.
    struct FileStamp {
        unsigned long long device = 0, inode = 0, size = 0;
        long long modified = 0, changed = 0;  // nanoseconds
        bool operator==(const FileStamp&) const = default;
    };

  private:
    // The first header of each section and the first line of each key in it, by the
    // name in folded letter case; built once for a document that no longer changes.
    struct Index {
        std::unordered_map<std::u16string, std::size_t> sections;
        std::unordered_map<std::size_t, std::unordered_map<std::u16string, std::size_t>> keys;
    };
    void BuildIndex();

    struct Line {
        std::u16string text;
        std::u16string end;  // the line's own ending ("\r\n", "\n" or none)
    };
    // Index of the first header of a section, or -1.
    long FindSection(std::u16string_view section) const;
    // Index past the last line of the section that starts at `header`.
    std::size_t SectionEnd(std::size_t header) const;
    long FindKey(std::size_t header, std::u16string_view key) const;

    std::vector<Line> lines_;
    bool utf16_ = false;
    FileStamp stamp_;
    std::shared_ptr<const Index> index_;  // none once a line changed
};

}  // namespace platform::profile
