// Every named field of a job-settings record as JSON, keyed by the field's name.
#pragma once

#include <nlohmann/json.hpp>

#include "config/printer_data_record.h"
#include "settings/driver_devmode.h"

namespace host {

// The public fields up to publicSize bytes; the private part and its job ticket when
// withPrivate is set.
nlohmann::ordered_json PublicSettingsJson(const DEVMODEW& dm, std::size_t publicSize);
nlohmann::ordered_json PrivateSettingsJson(const settings::PrivateDevmode& p);
nlohmann::ordered_json JobTicketJson(const settings::JobTicket& t);
nlohmann::ordered_json LogFontJson(const LOGFONTW& f);
nlohmann::ordered_json PrinterDataJson(const config::PrinterData& d);

// Prints a JSON object as "name value" lines, nested objects with dotted names.
void PrintFlat(const nlohmann::ordered_json& j, const std::string& prefix = "");

}  // namespace host
