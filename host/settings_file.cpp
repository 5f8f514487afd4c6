#include "settings_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "command.h"
#include "file_replace.h"
#include "input_file.h"
#include "platform/error.h"
#include "settings_json.h"

using namespace settings;

namespace host {

std::vector<std::uint8_t> ReadSettingsFile(const std::string& path) {
    std::vector<std::uint8_t> bytes = ReadInputFile(path, "the settings file", 1 << 20);
    // The platform's check reads dmSize and dmDriverExtra and compares them with the
    // size given, so a record whose sizes lie is refused before anything else.
    if (bytes.empty() || !IsValidDevmodeW(reinterpret_cast<DEVMODEW*>(bytes.data()), bytes.size()))
        throw Failure{"'" + path + "' does not hold a valid settings record (" +
                      std::to_string(bytes.size()) + " bytes, error " +
                      std::to_string(GetLastError()) + ")"};
    return bytes;
}

void WriteSettingsFile(const std::string& path, const DEVMODEW& record) {
    const std::size_t size = std::size_t{record.dmSize} + record.dmDriverExtra;
    WriteOutputFile(path, {reinterpret_cast<const std::uint8_t*>(&record), size});
}

nlohmann::ordered_json SettingsRecordJson(const DEVMODEW& record, std::size_t size) {
    nlohmann::ordered_json j;
    const std::size_t publicSize = std::min<std::size_t>(record.dmSize, size);
    j["public"] = PublicSettingsJson(record, publicSize);
    if (record.dmDriverVersion != kDriverVersion || size <= record.dmSize) return j;
    // The private part as far as the record holds it; what an older, shorter record
    // lacks reads as zero.
    const std::size_t privateBytes =
        std::min<std::size_t>({record.dmDriverExtra, size - record.dmSize, sizeof(PrivateDevmode)});
    PrivateDevmode priv{};
    std::memcpy(&priv, reinterpret_cast<const std::uint8_t*>(&record) + record.dmSize,
                privateBytes);
    j["privateBytes"] = privateBytes;
    nlohmann::ordered_json p = PrivateSettingsJson(priv);
    j["private"] = p;
    if (privateBytes >= kJobTicketStart + kJobTicketSize)
        j["jobTicket"] = JobTicketJson(priv.ticket);
    return j;
}

}  // namespace host
