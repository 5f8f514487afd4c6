// The id table: the names of the dialog, control, string, bitmap and cursor numbers.
// Each line of a table file is a name and its number; '#' starts a comment:
//
//   IDD_ABOUT        143     # a dialog
//   kVersionText     20      # a control
//   IDS_RANGE_MESSAGE 389    # a string
//
// The name's form says its kind: IDD_ dialogs, IDS_ strings, IDB_ bitmaps, IDC_
// cursors (upper case, digits and '_'), and k + CamelCase for controls. A name is
// defined once; several names may share a number (controls of different dialogs).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

class IdTable {
  public:
    // Reads a table file; throws CompileError ("file:line: what") on a bad line,
    // a malformed name, a number outside 0..65535 or a name defined twice.
    void read(const std::filesystem::path& file);

    std::optional<std::int64_t> find(std::string_view name) const;
    const std::map<std::string, std::int64_t, std::less<>>& names() const { return names_; }

    // The C++ header with one constant per name (namespace ids) and the
    // declaration of the name lookup; the source with the sorted name list.
    std::string header() const;
    std::string source(const std::string& headerName) const;

  private:
    std::map<std::string, std::int64_t, std::less<>> names_;
};

// Whether `name` has one of the table's forms.
bool IsIdName(std::string_view name);

}  // namespace rc
