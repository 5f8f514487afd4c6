/*
 * Turns fixed-layout settings records into ordered JSON objects by expanding a field list for each
 * record, so that a field's name becomes its key. The FieldJson overloads choose the form of a
 * value by its type and call one another for nested records and arrays. The exported functions run
 * a list through them and afterwards overwrite the few keys that need other treatment. PrintFlat
 * takes such an object at the other end and walks it recursively, building dotted names on the way
 * down.
 */
#include "settings_json.h"

#include <cstdio>
#include <string>

#include "platform/text.h"
#include "settings/settings_text.h"

using namespace settings;
using namespace config;

namespace host {
namespace {

template <std::size_t N>
std::string Wide(const WCHAR (&field)[N]) {
    return ppdui::ToUtf8(WideField(field));
}

// 8-bit text of the printing side: ASCII as it stands, other bytes as Latin-1.
std::string Narrow(const char* text, std::size_t count) {
    // Going through unsigned char keeps bytes from 0x80 up as U+0080 to U+00FF. Where char is
    // signed, a direct cast would turn 0xE9 into 0xFFE9.
    std::u16string wide;
    // The count bounds the loop as well as the zero byte, so a field filled to its last byte
    // without a terminator is not read past its end.
    for (std::size_t i = 0; i < count && text[i]; ++i) {
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(text[i])));
    }
    return ppdui::ToUtf8(wide);
}

template <typename T, std::size_t N>
nlohmann::ordered_json Array(const T (&values)[N], std::size_t count = N) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    // The callers pass a count stored in the record itself, so N bounds it too: a count above the
    // array's length gives all N elements and reads nothing beyond them.
    for (std::size_t i = 0; i < count && i < N; ++i) {
        a.push_back(values[i]);
    }
    return a;
}

// One field's value: numbers as they stand, UTF-16 fields and 8-bit texts as strings,
// records through their own field lists, arrays element by element.
template <typename T>
nlohmann::ordered_json FieldJson(const T& value) {
    return value;
}
// A font inside a record goes to the exported function, so it has the same keys there as a font
// dumped alone.
nlohmann::ordered_json FieldJson(const LOGFONTW& f) {
    return LogFontJson(f);
}
// More specialised than the general array overload below, so a WCHAR array becomes one string
// instead of a list of code units. The char overload does the same for 8-bit text.
template <std::size_t N>
nlohmann::ordered_json FieldJson(const WCHAR (&field)[N]) {
    return Wide(field);
}
template <std::size_t N>
nlohmann::ordered_json FieldJson(const char (&field)[N]) {
    return Narrow(field, N);
}
// Declared ahead of the array template because ordinary lookup inside a template sees only earlier
// names; the bodies have to wait until the field macro is defined.
nlohmann::ordered_json FieldJson(const ColorAdjustment& c);
nlohmann::ordered_json FieldJson(const TrayRecord& t);
nlohmann::ordered_json FieldJson(const WatermarkSettings& w);
template <typename T, std::size_t N>
nlohmann::ordered_json FieldJson(const T (&values)[N]) {
    nlohmann::ordered_json a = nlohmann::ordered_json::array();
    for (const T& value : values) {
        a.push_back(FieldJson(value));
    }
    return a;
}

// Expands to an assignment that needs locals named j and record in the calling function. The
// offset is part of the list's format and is not used here.
#define PPDUI_FIELD_JSON(name, offset) j[#name] = FieldJson(record.name);

nlohmann::ordered_json FieldJson(const ColorAdjustment& record) {
    nlohmann::ordered_json j;
    PPDUI_COLOR_ADJUSTMENT_FIELDS(PPDUI_FIELD_JSON)
    return j;
}

nlohmann::ordered_json FieldJson(const TrayRecord& record) {
    nlohmann::ordered_json j;
    PPDUI_TRAY_RECORD_FIELDS(PPDUI_FIELD_JSON)
    return j;
}

nlohmann::ordered_json FieldJson(const WatermarkSettings& record) {
    nlohmann::ordered_json j;
    PPDUI_WATERMARK_FIELDS(PPDUI_FIELD_JSON)
    return j;
}

}  // namespace

nlohmann::ordered_json LogFontJson(const LOGFONTW& f) {
    nlohmann::ordered_json j;
    j["lfHeight"] = f.lfHeight;
    j["lfWidth"] = f.lfWidth;
    j["lfEscapement"] = f.lfEscapement;
    j["lfOrientation"] = f.lfOrientation;
    j["lfWeight"] = f.lfWeight;
    j["lfItalic"] = f.lfItalic;
    j["lfUnderline"] = f.lfUnderline;
    j["lfStrikeOut"] = f.lfStrikeOut;
    j["lfCharSet"] = f.lfCharSet;
    j["lfOutPrecision"] = f.lfOutPrecision;
    j["lfClipPrecision"] = f.lfClipPrecision;
    j["lfQuality"] = f.lfQuality;
    j["lfPitchAndFamily"] = f.lfPitchAndFamily;
    j["lfFaceName"] = Wide(f.lfFaceName);
    return j;
}

// A field that straddles the limit is left out whole. With size 70, a two-byte field at offset 68
// is kept (70 <= 70) and a four-byte field there is not (72 > 70).
nlohmann::ordered_json PublicSettingsJson(const DEVMODEW& record, std::size_t size) {
    nlohmann::ordered_json j;
    // The fields that lie whole inside the record's public size.
#define PPDUI_PUBLIC_FIELD_JSON(name, offset)     \
    if ((offset) + sizeof(record.name) <= size) { \
        j[#name] = FieldJson(record.name);        \
    }
    PPDUI_DEVMODEW_FIELDS(PPDUI_PUBLIC_FIELD_JSON)
#undef PPDUI_PUBLIC_FIELD_JSON
    return j;
}

nlohmann::ordered_json PrivateSettingsJson(const PrivateDevmode& record) {
    nlohmann::ordered_json j;
    // The list runs first and the assignments below then replace what it wrote under the same
    // keys. Run after them, it would put the real password back. A negative jobPassword stays as
    // the list wrote it.
    PPDUI_PRIVATE_DEVMODE_FIELDS(PPDUI_FIELD_JSON)
    // The secure-print password is a secret: a dump tells only whether one is set.
    if (record.jobPassword >= 0) j["jobPassword"] = "(set)";
    // Only the options of the described features count.
    j["featureOptions"] = Array(record.featureOptions, record.featureCount);
    return j;
}

nlohmann::ordered_json JobTicketJson(const JobTicket& record) {
    nlohmann::ordered_json j;
    PPDUI_JOB_TICKET_FIELDS(PPDUI_FIELD_JSON)
    return j;
}

nlohmann::ordered_json PrinterDataJson(const PrinterData& record) {
    nlohmann::ordered_json j;
    // As with the private record, the full array written by the list is replaced afterwards by its
    // first optionCount entries.
    PPDUI_PRINTER_DATA_FIELDS(PPDUI_FIELD_JSON)
    // Only the selections of the installable features count.
    j["optionSelections"] = Array(record.optionSelections, record.optionCount);
    return j;
}

#undef PPDUI_FIELD_JSON

void PrintFlat(const nlohmann::ordered_json& j, const std::string& prefix) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string name = prefix.empty() ? it.key() : prefix + "." + it.key();
        // Objects and arrays of objects recurse, which gives names such as a.b and a[0].b. The
        // first element decides for the whole array; an empty array or one of plain values falls
        // through to dump() and stays on one line, such as [1,2].
        if (it->is_object()) {
            PrintFlat(*it, name);
        } else if (it->is_array() && !it->empty() && it->front().is_object()) {
            for (std::size_t i = 0; i < it->size(); ++i) {
                PrintFlat((*it)[i], name + "[" + std::to_string(i) + "]");
            }
        } else if (it->is_string()) {
            // The text goes out as it stands between the quotes, so quotes or line breaks inside
            // it are not escaped as dump() would do.
            std::printf("%-40s \"%s\"\n", name.c_str(), it->get<std::string>().c_str());
        } else {
            std::printf("%-40s %s\n", name.c_str(), it->dump().c_str());
        }
    }
}

}  // namespace host
