// ppdui printer add|list|show|remove
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "command.h"
#include "companion_files.h"
#include "default_printer.h"
#include "driver_files.h"
#include "input_file.h"
#include "platform/codepage.h"
#include "platform/driver_events.h"
#include "platform/machine.h"
#include "platform/spooler.h"
#include "platform/spooler_admin.h"
#include "platform/text.h"
#include "ppd_model_name.h"
#include "ppd_verdict.h"
#include "print_processor_file.h"
#include "printer_defaults.h"
#include "printer_events.h"
#include "spooler_util.h"
#include "text_table.h"

namespace host {
namespace {

// Installs, lists, shows and removes printers through the spooler's own calls. Run picks the verb
// and hands on the JSON flag; each verb then checks its own words and options. Add is the long
// path: it checks names, port and PPD file first, then installs files, driver and printer in that
// order, and last sends the driver's event and stores default settings. Spooler calls that fill a
// buffer go through FetchSpoolerBlock, and the structures read from it point into that buffer, so
// the block has to live as long as they are used.
const char kHelp[] =
    "usage: ppdui printer add NAME --ppd FILE [--port PORT] [--server NAME]\n"
    "                         [--processor NAME] [--driver NAME] [--json]\n"
    "       ppdui printer add NAME --from QUEUE-URI [--server NAME]\n"
    "                         [--processor NAME] [--driver NAME] [--json]\n"
    "       ppdui printer list [--json]\n"
    "       ppdui printer show [NAME] [--json]\n"
    "       ppdui printer remove NAME\n"
    "       ppdui printer defaults [NAME] [--in FILE] [--out FILE] [--json]\n"
    "       ppdui printer default [NAME] [--json]\n\n"
    "add     installs the driver's files (the PPD file) into the printer-driver\n"
    "        directory's subfolder 3, registers the driver with the PPD as its data\n"
    "        file, installs the printer family's companion programs, adds the printer\n"
    "        and sends the driver module the printer's initialise event. The port\n"
    "        defaults to USB001, the driver name to the PPD's *ModelName (or\n"
    "        *NickName). --server gives the printer a server name (\\\\SERVER).\n"
    "        A port ipp://HOST[:PORT]/printers/QUEUE (ipps:// for an encrypted\n"
    "        connection) is a queue of a print server: each job is handed to it when\n"
    "        its document ends. --from QUEUE-URI takes the queue's PPD file from the\n"
    "        server and makes the queue the printer's port.\n"
    "        Without --processor the driver's print processor KVPP2KA.DLL is put into\n"
    "        the print-processor folder and the initialise event adds and selects it\n"
    "        (\"KvPrint\"); the printer is added with winprint until then. With\n"
    "        --processor NAME the printer keeps that processor.\n"
    "list    the installed printers: name, driver, port, print processor and\n"
    "        whether it is the default printer\n"
    "show    a printer's level-2 information and its driver's files\n"
    "remove  deletes a printer and its printer data\n"
    "defaults shows the printer's default settings record (the one printer add\n"
    "        asks of the driver); --in FILE stores FILE's record as the default,\n"
    "        --out FILE writes it\n"
    "default shows the machine's default printer, or makes NAME the default;\n"
    "        commands that work on one printer use it when the name is left out\n"
    "Adding and removing need an administrator (ppdui machine set admin yes).\n";

using Json = nlohmann::ordered_json;

// Gives list and show the same fields for a printer; show adds the driver's files to the object.
Json PrinterJson(const PRINTER_INFO_2W& p, const std::optional<std::string>& defaultName) {
    Json j;
    j["name"] = Utf8(p.pPrinterName);
    j["server"] = Utf8(p.pServerName);
    j["port"] = Utf8(p.pPortName);
    j["driver"] = Utf8(p.pDriverName);
    j["processor"] = Utf8(p.pPrintProcessor);
    j["datatype"] = Utf8(p.pDatatype);
    // Compared as exact UTF-8 text. With no default printer the answer is false for each printer.
    j["isDefault"] = defaultName && *defaultName == Utf8(p.pPrinterName);
    // Only the sizes and versions of the settings record are shown. A printer without one still
    // gets the key, with null.
    if (p.pDevMode) {
        j["devmode"] = {{"dmDeviceName", Utf8(p.pDevMode->dmDeviceName)},
                        {"dmSize", p.pDevMode->dmSize},
                        {"dmDriverExtra", p.pDevMode->dmDriverExtra},
                        {"dmDriverVersion", p.pDevMode->dmDriverVersion}};
    } else {
        j["devmode"] = nullptr;
    }
    return j;
}

// Any value other than "yes" counts as no administrator, and the message is the one the spooler
// gives for denied access.
void RequireAdmin() {
    if (ppdui::GetMachineSetting("admin") != "yes")
        throw Failure{SpoolerError(ERROR_ACCESS_DENIED, "")};
}

bool ProcessorInstalled(const std::u16string& name) {
    DWORD error = 0;
    DWORD count = 0;
    // The call reports the number of entries through count, which the lambda captures by
    // reference; it is valid only together with a block that was returned.
    auto block = FetchSpoolerBlock(
        [&](LPBYTE b, DWORD n, LPDWORD need) {
            return EnumPrintProcessorsW(nullptr, nullptr, 1, b, n, need, &count);
        },
        &error);
    // A failed query is answered as not installed, so Add stops with an unknown print processor
    // and does not go on with an unproven name.
    if (!block) return false;
    auto* list = reinterpret_cast<const PRINTPROCESSOR_INFO_1W*>(block.get());
    for (DWORD i = 0; i < count; ++i) {
        // Case is ignored, so --processor WINPRINT finds winprint.
        if (ppdui::EqualsNoCase(ppdui::WideView(list[i].pName), name)) return true;
    }
    return false;
}

// The name with its control characters written as \xNN, for a one-line message.
std::string Printable(const std::string& text) {
    std::string out;
    // Read as unsigned bytes, so the bytes of a multi-byte UTF-8 character are 0x80 or more and
    // pass unchanged. As signed values they would be below 0x20 and be escaped. A line feed
    // becomes \x0A.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

// A printer's name is a section name of the driver's profile files: it must be
// written and read back as it stands.
// The characters a printer name may not hold besides control characters: a quote
// would change a command line's quoting, brackets a profile file's section header.
constexpr char16_t kForbiddenInPrinterName[] = u"\"\\,[]";

// The length is counted in UTF-16 units. The emptiness test comes first, as the conversion below
// fails for a length of zero.
bool UsablePrinterName(const std::u16string& name) {
    if (name.empty() || name.size() > 220) return false;
    if (!ForbiddenNameCharacter(name, kForbiddenInPrinterName).empty()) return false;
    BOOL usedDefault = FALSE;
    // No output buffer is given, so the call only measures. It sets usedDefault when a character
    // has no counterpart in the code page and a substitute would be written; such a name would not
    // read back as it was.
    return WideCharToMultiByte(CP_ACP, 0, name.data(), static_cast<int>(name.size()), nullptr, 0,
                               nullptr, &usedDefault) > 0 &&
           !usedDefault;
}

// Takes back a printer whose installation could not be finished.
void RemovePrinter(const std::string& name) {
    // Full access is asked for because deleting a printer needs it. A printer that cannot be
    // opened is passed over in silence: this runs while another failure is being handled, and that
    // failure is the one to report.
    std::u16string wide = ppdui::ToUtf16(name);
    PRINTER_DEFAULTSW all{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE h = nullptr;
    if (!OpenPrinterW(wide.c_str(), &h, &all)) return;
    // Deleting does not close the handle, so it is closed separately.
    DeletePrinter(h);
    ClosePrinter(h);
}

// The port as the printer keeps it: a local port as given, or a server queue's
// address, which must be only an address (refused with the reason otherwise).
std::string PortToKeep(const std::string& port) {
    // The tests run from general to special: empty names and forbidden characters are refused for
    // all ports, and only a server queue's address is parsed. A local port such as USB001 is
    // returned as given.
    if (port.empty()) throw UsageError{"the port name must not be empty"};
    if (const std::string what = ForbiddenNameCharacter(ppdui::ToUtf16(port), u"\""); !what.empty())
        throw UsageError{"invalid port name '" + Printable(port) + "': it holds " + what +
                         " (no control characters or quotes)"};
    if (!ppdui::IsServerQueuePort(port)) return port;
    std::string why;
    auto queue = ppdui::ParseServerQueue(port, why);
    if (!queue) throw UsageError{"invalid queue address '" + Printable(port) + "': " + why};
    // Returns the address written anew from its parsed parts, not the text that was typed.
    return queue->Uri();
}

// A fresh folder of its own for a file fetched from a server, removed with it.
class FetchFolder {
  public:
    FetchFolder() {
        // mkdtemp overwrites the six X characters with the name it chose, so the pattern has to be
        // a writable string. It creates the folder in the same step and gives access to the owner
        // only.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ppdui-ppd-XXXXXX").string();
        // If this throws, the constructor has not finished and the destructor does not run, so
        // there is no empty path to remove.
        if (!mkdtemp(pattern.data())) throw Failure{"no temporary folder for the PPD file"};
        path_ = pattern;
    }
    ~FetchFolder() {
        std::error_code ec;
        // The form with an error code does not throw for file errors, which matters in a
        // destructor that may run while a Failure is passing through.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder when it ends, while the other object still uses it.
    FetchFolder(const FetchFolder&) = delete;
    FetchFolder& operator=(const FetchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Arguments, names and the PPD file are checked before anything is installed, so a wrong command
// line leaves the machine as it was. From DriverFilesToInstall on, each step builds on the one
// before: the driver needs its files, the printer needs the driver, and the event and the default
// settings need the printer.
int Add(Args& args, bool json) {
    auto ppd = args.option("ppd");
    const std::optional<std::string> from = args.option("from");
    // Kept as an optional beside the defaulted port, so that a given --port can be told from the
    // default USB001 when --from is used.
    const std::optional<std::string> portOption = args.option("port");
    std::string port = portOption.value_or("USB001");
    std::string server = args.option("server").value_or("");
    const std::optional<std::string> processorOption = args.option("processor");
    const std::string processor = processorOption.value_or("winprint");
    auto driverOption = args.option("driver");
    args.expect(2, 2, "ppdui printer add NAME --ppd FILE [--port PORT] ...");
    const std::string name = args.rest()[1];
    if (from && (ppd || portOption))
        throw UsageError{"printer add takes --from QUEUE-URI in place of --ppd and --port"};
    if (!ppd && !from) throw UsageError{"printer add needs --ppd FILE or --from QUEUE-URI"};
    std::u16string wideName = ppdui::ToUtf16(name);
    const std::string rules =
        " (1 to 220 characters of the machine's code page, no control characters, quotes, "
        "backslash, comma or square brackets)";
    // Run before UsablePrinterName although that repeats the test, because here the forbidden
    // character can be named. What is left for the general message is the length and the code
    // page.
    if (const std::string what = ForbiddenNameCharacter(wideName, kForbiddenInPrinterName);
        !what.empty())
        throw UsageError{"invalid printer name '" + Printable(name) + "': it holds " + what +
                         rules};
    if (!UsablePrinterName(wideName))
        throw UsageError{"invalid printer name '" + Printable(name) + "'" + rules};
    // With --from the queue's address takes the place of the port, so one option supplies both the
    // port and the source of the PPD file.
    port = PortToKeep(from.value_or(port));
    {
        HANDLE h = nullptr;
        // Opening is the test for existence: success means that the name is taken. The handle is
        // closed before the throw because nothing else owns it.
        if (OpenPrinterW(wideName.c_str(), &h, nullptr)) {
            ClosePrinter(h);
            throw Failure{SpoolerError(ERROR_PRINTER_ALREADY_EXISTS, name)};
        }
    }
    // The queue's own PPD file, fetched into a folder of its own as QUEUE.ppd.
    std::optional<FetchFolder> fetched;
    if (from) {
        std::string why;
        const auto queue = ppdui::ParseServerQueue(port, why);
        // Built in place because the class cannot be copied. The folder stays until Add returns,
        // as the PPD file in it is still read and installed further down.
        fetched.emplace();
        // The name matters beyond this function, since the driver's data file is installed from
        // it: a queue called office gives office.ppd.
        ppd = (fetched->path() / (queue->queue + ".ppd")).string();
        std::string error;
        if (!ppdui::FetchQueuePpd(*queue, *ppd, error))
            throw Failure{"the PPD file of " + port + " cannot be fetched: " + error};
    }
    std::string error;
    auto model = ReadPpdModelName(*ppd, error);
    if (!model) throw Failure{error};
    // The driver must be able to read the file before a printer depends on it.
    if (const std::string refusal =
            PpdRefusal(ReadInputFile(*ppd, "the PPD file"), ppdui::PlatformPathOf(*ppd));
        !refusal.empty())
        throw Failure{"the driver refuses the PPD file '" + *ppd + "': " + refusal};
    // Without --driver the model name read from the PPD file is used, so two printers of one model
    // share a driver name.
    std::string driver = driverOption.value_or(*model);
    if (driver.empty() || driver.size() > 255) throw UsageError{"invalid driver name"};
    std::string fileName = std::filesystem::path(*ppd).filename().string();
    // These characters are not allowed in Windows file names but are legal on other systems. A
    // slash need not be listed, because filename() has already cut the path off.
    if (fileName.find_first_of("<>\"|?*:\\") != std::string::npos)
        throw Failure{"the PPD file name '" + fileName + "' cannot be used on this platform"};
    // Placed after the checks of the arguments, so a wrong argument is reported as such even to a
    // user who is no administrator.
    RequireAdmin();
    std::u16string wideProcessor = ppdui::ToUtf16(processor);
    // Tested for the default winprint as well as for a named processor, and before any file is
    // copied.
    if (!ProcessorInstalled(wideProcessor))
        throw Failure{SpoolerError(ERROR_UNKNOWN_PRINTPROCESSOR, processor)};

    auto files = DriverFilesToInstall(*ppd);
    // Both lists have to keep the same order and length: the loop below takes the role from
    // files[i] and the installed name from position i.
    auto installed = InstallDriverFiles(files);
    InstallCompanions();
    // The driver's own print processor is there for its initialise event to add
    // and select, unless a processor was asked for.
    if (!processorOption) InstallPrintProcessorFile();
    // Zeroed, so the name of a file the driver does not have stays null.
    DRIVER_INFO_3W info{};
    std::u16string wideDriver = ppdui::ToUtf16(driver);
    // The structure gets pointers into these strings. The list is therefore filled completely
    // before the first pointer is taken, as growing it later could move the strings.
    std::vector<std::u16string> names;
    for (const auto& n : installed)
        names.push_back(ppdui::ToUtf16(n));
    std::u16string dependents;
    info.cVersion = kDriverVersion3;
    info.pName = wideDriver.data();
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A role other than Dependent has a single place in the structure, so a second file with
        // the same role would replace the first. Dependents are collected one after another.
        switch (files[i].role) {
            case DriverFileRole::DataFile:
                info.pDataFile = names[i].data();
                break;
            case DriverFileRole::DriverPath:
                info.pDriverPath = names[i].data();
                break;
            case DriverFileRole::ConfigFile:
                info.pConfigFile = names[i].data();
                break;
            case DriverFileRole::HelpFile:
                info.pHelpFile = names[i].data();
                break;
            case DriverFileRole::Dependent:
                dependents += names[i] + u'\0';
                break;
        }
    }
    // The list needs a closing empty string: a.dll and b.dll become "a.dll", zero, "b.dll", zero,
    // zero. The pointer is taken only after this last zero is added, because adding may move the
    // text. With no dependents the field stays null.
    if (!dependents.empty()) {
        dependents += u'\0';
        info.pDependentFiles = dependents.data();
    }
    if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info)))
        throw Failure{SpoolerError(GetLastError(), driver)};

    PRINTER_INFO_2W p{};
    std::u16string widePort = ppdui::ToUtf16(port);
    std::u16string wideServer = ppdui::ToUtf16(server);
    p.pPrinterName = wideName.data();
    // No server is passed as a null pointer, not as an empty name.
    p.pServerName = server.empty() ? nullptr : wideServer.data();
    p.pPortName = widePort.data();
    p.pDriverName = wideDriver.data();
    p.pPrintProcessor = wideProcessor.data();
    p.Priority = 1;
    // The returned handle serves only to show success. It is closed at once, and the later steps
    // open the printer by its name.
    HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&p));
    if (!h) throw Failure{SpoolerError(GetLastError(), name)};
    ClosePrinter(h);
    // The spooler tells the driver that one of its printers was created; the
    // printer stays whatever the driver answers.
    try {
        // Comes before KeepPrintProcessor because the initialise event selects the driver's own
        // print processor, and a processor asked for has to be put back after it.
        SendPrinterEvent(name, PRINTER_EVENT_INITIALIZE);
        // A processor asked for stays the printer's processor.
        if (processorOption) KeepPrintProcessor(name, processor);
    } catch (const Failure& f) {
        // Goes to the error stream, so the standard output of --json stays one JSON document.
        std::fprintf(stderr, "ppdui: warning: %s\n", f.message.c_str());
    }
    // The spooler keeps a default settings record for every printer: the driver's own.
    try {
        // The handle belongs to this block and is closed by unwinding before the catch opens the
        // printer again to delete it.
        Printer added(name, PRINTER_ALL_ACCESS);
        StorePrinterDefaults(added.get(), name, DriverDefaultSettings(added.get(), name));
    } catch (const Failure&) {
        // Unlike a failed event, a printer without default settings is not kept. The printer is
        // removed, the driver and its installed files stay, and the bare throw passes the first
        // failure on unchanged.
        RemovePrinter(name);
        throw;
    }
    if (json) {
        Json j{{"printer", name}, {"driver", driver}, {"port", port}};
        std::printf("%s\n", j.dump(2).c_str());
    } else {
        std::printf("added printer '%s' (driver '%s', port %s)\n", name.c_str(), driver.c_str(),
                    port.c_str());
    }
    return 0;
}

int List(Args& args, bool json) {
    args.expect(1, 1, "ppdui printer list [--json]");
    DWORD error = 0;
    DWORD count = 0;
    auto block = FetchSpoolerBlock(
        [&](LPBYTE b, DWORD n, LPDWORD need) {
            return EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, b, n, need, &count);
        },
        &error);
    // Stands before the test of the block, so a failure it reports comes ahead of the spooler's
    // more general error.
    RequireMachineStore();
    if (!block) throw Failure{SpoolerError(error, "printers")};
    auto* list = reinterpret_cast<const PRINTER_INFO_2W*>(block.get());
    // Read once before the loop, so all rows are compared with the same default name.
    const std::optional<std::string> defaultName = DefaultPrinterName();
    Json j = Json::array();
    TextTable table{{"PRINTER", "DRIVER", "PORT", "PROCESSOR", "DEFAULT"}, {}, {}};
    for (DWORD i = 0; i < count; ++i) {
        // The table row is taken from the JSON object, so both outputs show the same values. The
        // table is filled in either case and printed only without --json.
        const Json p = PrinterJson(list[i], defaultName);
        j.push_back(p);
        table.rows.push_back({p["name"].get<std::string>(), p["driver"].get<std::string>(),
                              p["port"].get<std::string>(), p["processor"].get<std::string>(),
                              p["isDefault"].get<bool>() ? "yes" : ""});
    }
    // With no printers the JSON is an empty array and not an error.
    if (json)
        std::printf("%s\n", j.dump(2).c_str());
    else
        PrintTable(table);
    return 0;
}

int Show(Args& args, bool json) {
    args.expect(1, 2, "ppdui printer show [NAME] [--json]");
    // Index 1, because the verb itself is word 0.
    const std::string name = PrinterNameOrDefault(args.rest(), 1);
    Printer printer(name);
    DWORD error = 0;
    auto info = FetchSpoolerBlock(
        [&](LPBYTE b, DWORD n, LPDWORD need) { return GetPrinterW(printer.get(), 2, b, n, need); },
        &error);
    if (!info) throw Failure{SpoolerError(error, name)};
    auto drv = FetchSpoolerBlock(
        [&](LPBYTE b, DWORD n, LPDWORD need) {
            return GetPrinterDriverW(printer.get(), nullptr, 3, b, n, need);
        },
        &error);
    if (!drv) throw Failure{SpoolerError(error, name)};
    // Both references point into the blocks fetched above, which therefore have to stay alive to
    // the end of the function.
    const auto& p = *reinterpret_cast<const PRINTER_INFO_2W*>(info.get());
    const auto& d = *reinterpret_cast<const DRIVER_INFO_3W*>(drv.get());
    Json j = PrinterJson(p, DefaultPrinterName());
    j["driverFiles"] = {{"environment", Utf8(d.pEnvironment)},
                        {"driverPath", Utf8(d.pDriverPath)},
                        {"dataFile", Utf8(d.pDataFile)},
                        {"configFile", Utf8(d.pConfigFile)},
                        {"helpFile", Utf8(d.pHelpFile)}};
    if (json) {
        std::printf("%s\n", j.dump(2).c_str());
        return 0;
    }
    std::printf("%-11s %s\n", "printer", Utf8(p.pPrinterName).c_str());
    std::printf("%-11s %s\n", "server", Utf8(p.pServerName).c_str());
    std::printf("%-11s %s\n", "port", Utf8(p.pPortName).c_str());
    std::printf("%-11s %s\n", "driver", Utf8(p.pDriverName).c_str());
    std::printf("%-11s %s\n", "processor", Utf8(p.pPrintProcessor).c_str());
    std::printf("%-11s %s\n", "datatype", Utf8(p.pDatatype).c_str());
    std::printf("%-11s %s\n", "default", j["isDefault"].get<bool>() ? "yes" : "no");
    // The text form says only whether a settings record exists; its sizes are in the JSON.
    std::printf("%-11s %s\n", "devmode", p.pDevMode ? "yes" : "none");
    std::printf("%-11s %s\n", "data file", Utf8(d.pDataFile).c_str());
    std::printf("%-11s %s\n", "driver path", Utf8(d.pDriverPath).c_str());
    std::printf("%-11s %s\n", "config file", Utf8(d.pConfigFile).c_str());
    std::printf("%-11s %s\n", "help file", Utf8(d.pHelpFile).c_str());
    return 0;
}

// The name is required here. The default printer does not step in for a missing one, so leaving
// the name out cannot delete a printer.
int Remove(Args& args, bool json) {
    args.expect(2, 2, "ppdui printer remove NAME");
    const std::string name = args.rest()[1];
    Printer printer(name);
    // The default is forgotten only after the deletion has succeeded, so a refused deletion leaves
    // the machine's default as it was.
    if (!DeletePrinter(printer.get())) throw Failure{SpoolerError(GetLastError(), name)};
    ForgetDefaultPrinter(name);
    if (json) std::printf("%s\n", Json{{"removed", name}}.dump(2).c_str());
    return 0;
}

// ppdui printer default [NAME]
int Default(Args& args, bool json) {
    args.expect(1, 2, "ppdui printer default [NAME] [--json]");
    // The name is set first and then read back, so the JSON shows what is stored and not what was
    // typed.
    if (args.rest().size() == 2) SetDefaultPrinter(args.rest()[1]);
    const std::optional<std::string> name = DefaultPrinterName();
    if (json)
        std::printf("%s\n",
                    Json{{"defaultPrinter", name ? Json(*name) : Json(nullptr)}}.dump(2).c_str());
    else if (args.rest().size() == 1)
        std::printf("%s\n", name ? name->c_str() : "no default printer");
    return 0;
}

// Only --json is taken here; the other options are left to the verbs, as they differ from one to
// the next.
int Run(Args& args) {
    bool json = args.flag("json");
    if (args.rest().empty())
        throw UsageError{"usage: ppdui printer add|list|show|remove|defaults|default ..."};
    const std::string verb = args.rest()[0];
    if (verb == "add") return Add(args, json);
    if (verb == "list") return List(args, json);
    if (verb == "show") return Show(args, json);
    if (verb == "remove") return Remove(args, json);
    // The verbs are compared as whole words, so "defaults", a printer's settings record, and
    // "default", the machine's default printer, do not get mixed up.
    if (verb == "defaults") return PrinterDefaultsCommand(args, json);
    if (verb == "default") return Default(args, json);
    throw UsageError{"unknown printer command '" + verb + "'"};
}

// Makes the command known by its constructor at program start; only the registered pointer leads
// to Run.
const RegisterCommand kRegister{{"printer", "install, list, show and remove printers", kHelp, Run}};

}  // namespace
}  // namespace host
