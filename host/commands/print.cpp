// ppdui print NAME [--devmode FILE] [--pages N]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "command.h"
#include "default_printer.h"
#include "module_library.h"
#include "platform/atoms.h"
#include "platform/driver_events.h"
#include "platform/profile.h"
#include "platform/spooler.h"
#include "platform/text.h"
#include "printer_context.h"
#include "printer_defaults.h"
#include "printer_options.h"
#include "settings/private_devmode.h"
#include "settings_file.h"
#include "spooler_util.h"

using namespace settings;

namespace host {
namespace {

// Prints a small PostScript job through a printer's driver module and the spooler, then reports
// the settings and the status monitor's state. Run first settles the settings record: a file or
// the stored defaults, then the -o choices, then the automatic sleep mode. Only then does it load
// the module and hand it a pointer into the record, which must not be resized from there on. The
// document events enclose the spooler calls, and the report reads the record the module chose, so
// the module and the record both have to live until the report is built.
const char kHelp[] =
    "usage: ppdui print [NAME] [--devmode FILE] [-o FEATURE=CHOICE]... [--auto-sleep]\n"
    "                   [--pages N] [--json]\n\n"
    "Prints a job as an application does, through the printer's driver module: the\n"
    "device context is created with the settings record (the document event that\n"
    "lets the module compute the job interval and the automatic sleep time and start\n"
    "the status monitor), the document starts, N pages (default 1) go to the spooler\n"
    "as a raw job, the document ends. The settings record is FILE (a settings record\n"
    "as stored, public part and private part; ppdui settings NAME --out FILE makes\n"
    "one), else the printer's default settings. --auto-sleep chooses the automatic\n"
    "sleep time in them (sleep mode 0), as the Advanced page's Auto choice does.\n"
    "-o FEATURE=CHOICE sets a PPD feature for this job only, as ppdui options sets the\n"
    "printer's defaults (the record goes through the driver's merge and adjustment).\n"
    "Without NAME the job goes to the default printer (ppdui printer default).\n"
    "Prints the job, its paper, duplex and resolution, the settings it ends up with\n"
    "(jobInterval in seconds, autoSleepTime in minutes with its network flag) and\n"
    "whether the status monitor runs and watches the printer's port afterwards.\n";

using DocumentEventCall = int (*)(HANDLE, HDC, int, ULONG, PVOID, ULONG, PVOID);
using Json = nlohmann::ordered_json;

// A settings record from a file, read by the one reader every command uses (sizes
// checked, names terminated), with room for the whole public part after it so that
// a short, older record is handed on as a DEVMODEW.
std::vector<BYTE> ReadPrintSettings(const std::string& path) {
    std::vector<BYTE> bytes = ReadSettingsFile(path);
    // Zeroed first because the file may be shorter than the structure; fields beyond its end then
    // read as zero, dmDriverExtra among them.
    DEVMODEW head{};
    std::memcpy(&head, bytes.data(), std::min(bytes.size(), sizeof head));
    // Only grows the record, with zero bytes. If S is the size of DEVMODEW, a file of S - 64 bytes
    // without driver data becomes S bytes long with the last 64 zero, while a longer one keeps its
    // length.
    bytes.resize(std::max(bytes.size(), sizeof(DEVMODEW) + head.dmDriverExtra));
    return bytes;
}

// A fixed-size name field, up to its terminating zero or its end.
template <std::size_t N>
std::string NameField(const WCHAR (&name)[N]) {
    // When there is no zero, find returns the end of the array, so a name that fills a field of 32
    // units gives all 32 and nothing beyond the field is read.
    return ppdui::ToUtf8(std::u16string_view(name, std::find(name, name + N, u'\0') - name));
}

// An empty record means that none is stored. The job is refused with the way to make one, so it
// does not go out with invented settings.
std::vector<BYTE> PrinterDefaultSettings(HANDLE printer) {
    std::vector<BYTE> record = StoredPrinterDefaults(printer);
    if (record.empty())
        throw Failure{
            "the printer has no default settings: give --devmode FILE (ppdui settings NAME "
            "--out FILE makes one)"};
    return record;
}

// Sleep mode 0 in the private part of a record of this driver.
void ChooseAutomaticSleep(std::vector<BYTE>& record) {
    DEVMODEW head;
    std::memcpy(&head, record.data(), sizeof head);
    PrivateDevmode p;
    // The private part starts at dmSize, not at sizeof(DEVMODEW), so a record with a shorter
    // public part is handled too. Both the declared extra size and the bytes really present must
    // cover the private part before it is copied.
    if (head.dmDriverExtra < sizeof p || record.size() < std::size_t{head.dmSize} + sizeof p)
        throw Failure{"--auto-sleep needs a settings record of this driver"};
    // Copied out and back with memcpy because dmSize may put the private part at an address that
    // is not aligned for the structure.
    std::memcpy(&p, record.data() + head.dmSize, sizeof p);
    // The sizes alone do not prove whose data this is: another driver's private part may be just
    // as long. The signature is checked before the field is changed.
    if (p.signature != kPrivateSignature)
        throw Failure{"--auto-sleep needs a settings record of this driver"};
    p.sleepMode = 0;
    std::memcpy(record.data() + head.dmSize, &p, sizeof p);
}

// The record with the choices set as the pages set them, merged and adjusted by the
// driver's rules.
std::vector<BYTE> WithChoices(HANDLE printer, const std::string& name,
                              const std::vector<BYTE>& record,
                              const std::vector<std::string>& words) {
    // Declared outside the inner block because the changed copy has to outlive the first context,
    // whose description is used to read the choices.
    settings::DriverDevmode chosen;
    std::vector<FeatureOption> choices;
    {
        PrinterContext current(printer, name, reinterpret_cast<const DEVMODEW*>(record.data()));
        choices = ParseChoices(current->description, words);
        chosen = current->settings;
        // Works on the copy, so the first context's settings stay as they were loaded.
        ApplyChoices(current->description, current->printerData, chosen, choices);
    }
    // A second context is opened on the changed record to put the choices through the driver's
    // merge and adjustment. These may alter a choice, which is why the next line compares the
    // result with what was asked for.
    PrinterContext merged(printer, name, &chosen.dm);
    CheckChoicesKept(merged->description, merged->printerData, merged->settings, choices);
    // The whole structure is copied out before the context goes away. The returned record has the
    // driver's full size, whatever size the incoming one had.
    const auto* bytes = reinterpret_cast<const BYTE*>(&merged->settings);
    return {bytes, bytes + sizeof merged->settings};
}

// Whether the status monitor runs, and watches the port, as its state file says.
Json MonitorState(const std::u16string& port) {
    bool watched = false;
    std::vector<WCHAR> keys(4096, u'\0');
    // Without a key name the call returns the names of all keys in the section, each ended by a
    // zero and the list by one more. The limit is a little below the zero-filled buffer's size, so
    // zeros remain at its end.
    GetPrivateProfileStringW(u"PortConfig", nullptr, u"", keys.data(), 4094, u"plover.ini");
    // Steps over a name and its zero until it meets an empty name. For the keys A and BC the steps
    // are 2 and 3, which lands on the closing zero.
    for (const WCHAR* k = keys.data(); *k; k += ppdui::WideLength(k) + 1) {
        WCHAR value[260] = {};
        GetPrivateProfileStringW(u"PortConfig", k, u"", value, 260, u"plover.ini");
        if (port == value) watched = true;
    }
    // Running is judged by the presence of a global atom; the lookup gives 0 when no such atom
    // exists.
    return {{"running", GlobalFindAtomW(u"ZaZozEdiAtom") != 0}, {"portWatched", watched}};
}

int Run(Args& args) {
    const bool json = args.flag("json");
    const auto devmodeFile = args.option("devmode");
    const bool autoSleep = args.flag("auto-sleep");
    const std::string pagesText = args.option("pages").value_or("1");
    const std::vector<std::string> choiceWords = args.repeated('o', "option");
    args.expect(0, 1,
                "ppdui print [NAME] [--devmode FILE] [-o FEATURE=CHOICE]... [--auto-sleep] "
                "[--pages N] [--json]");
    const std::string name = PrinterNameOrDefault(args.rest(), 0);
    // The length and digit tests come before stoi, so stoi gets one to four digits and cannot
    // throw. "0" and "0000" fail the last test, "-1" fails the digit test, and "007" is taken as
    // 7.
    if (pagesText.empty() || pagesText.size() > 4 ||
        pagesText.find_first_not_of("0123456789") != std::string::npos || std::stoi(pagesText) < 1)
        throw UsageError{"--pages takes a number from 1 to 9999"};
    const int pages = std::stoi(pagesText);

    Printer printer(name);
    std::vector<BYTE> record =
        devmodeFile ? ReadPrintSettings(*devmodeFile) : PrinterDefaultSettings(printer.get());
    // The choices come before the sleep mode: WithChoices replaces the whole record with a merged
    // one of the driver's full size, and the sleep mode is then set in that result without passing
    // through the merge.
    if (!choiceWords.empty()) record = WithChoices(printer.get(), name, record, choiceWords);
    if (autoSleep) ChooseAutomaticSleep(record);
    // Declared after the printer and the record, so it is released before both. It has to stay
    // loaded while the record it may hand back is in use.
    ModuleLibrary module(printer.get());
    auto documentEvent = module.entry<DocumentEventCall>("DrvDocumentEvent");
    std::u16string wideName = ppdui::ToUtf16(name);

    // Device-context creation: the module may hand back the record to print with.
    auto* settings = reinterpret_cast<DEVMODEW*>(record.data());
    // The final FALSE asks for a device context and not an information context.
    DOCEVENT_CREATEDCPRE create{nullptr, wideName.data(), settings, FALSE};
    DEVMODEW* used = nullptr;
    // The output buffer is for a pointer to a record, not for the record itself, hence the size of
    // a pointer. If the module leaves it null, the job goes on with the record that was handed in.
    documentEvent(printer.get(), nullptr, DOCUMENTEVENT_CREATEDCPRE, sizeof create, &create,
                  sizeof used, &used);
    if (!used) used = settings;

    documentEvent(printer.get(), nullptr, DOCUMENTEVENT_STARTDOC, 0, nullptr, 0, nullptr);
    std::u16string document = u"ppdui print";
    std::u16string datatype = u"RAW";
    DOC_INFO_1W doc{document.data(), nullptr, datatype.data()};
    // The datatype RAW marks the bytes as ready for the printer, and the null output file sends
    // the job to the printer's port. The call returns the job's number, or 0 on failure.
    const DWORD job = StartDocPrinterW(printer.get(), 1, reinterpret_cast<LPBYTE>(&doc));
    if (!job) throw Failure{SpoolerError(GetLastError(), name)};
    // These strings are not printf formats, so both percent signs reach the job, as PostScript's
    // structuring comments need.
    std::string header = "%!PS-Adobe-3.0\n%%Pages: " + std::to_string(pages) + "\n";
    DWORD written = 0;
    WritePrinter(printer.get(), header.data(), static_cast<DWORD>(header.size()), &written);
    // For two pages the job holds "%%Page: 1 1" and "%%Page: 2 2", the label and the ordinal being
    // the same number. Each page is one blank showpage.
    for (int page = 1; page <= pages; ++page) {
        StartPagePrinter(printer.get());
        std::string text =
            "%%Page: " + std::to_string(page) + " " + std::to_string(page) + "\nshowpage\n";
        WritePrinter(printer.get(), text.data(), static_cast<DWORD>(text.size()), &written);
        EndPagePrinter(printer.get());
    }
    std::string trailer = "%%EOF\n";
    WritePrinter(printer.get(), trailer.data(), static_cast<DWORD>(trailer.size()), &written);
    // The end of the document is announced before the spooler closes the job.
    documentEvent(printer.get(), nullptr, DOCUMENTEVENT_ENDDOC, 0, nullptr, 0, nullptr);
    EndDocPrinter(printer.get());

    Json result{{"printer", name}, {"job", job}, {"pages", pages}};
    // The paper, duplex and resolution the job was printed with.
    result["devmode"] = {{"dmFormName", NameField(used->dmFormName)},
                         {"dmPaperSize", used->dmPaperSize},
                         {"dmDuplex", used->dmDuplex},
                         {"dmPrintQuality", used->dmPrintQuality}};
    // The record is tested again here because it may be the module's and not the one checked
    // earlier. Without a matching private part the report simply lacks the sleep and interval
    // keys.
    if (used->dmDriverExtra >= sizeof(PrivateDevmode)) {
        PrivateDevmode p;
        std::memcpy(&p, reinterpret_cast<const BYTE*>(used) + used->dmSize, sizeof p);
        if (p.signature == kPrivateSignature) {
            result["sleepMode"] = p.sleepMode;
            result["jobInterval"] = p.jobInterval;
            // One number holds two facts: the low 15 bits are the minutes and the top bit is the
            // network flag. 0x800F gives 15 minutes on a network printer, 0x000F gives 15 minutes
            // on another one.
            result["autoSleepTime"] = p.autoSleepTime & 0x7FFF;
            result["networkPrinter"] = (p.autoSleepTime & 0x8000) != 0;
        }
    }
    std::u16string port;
    // The port name lies inside the fetched block, so it is copied into the string before the
    // block is freed. If there is no block the port stays empty.
    if (const auto block = ReadPrinterInfo2(printer.get()))
        port = ppdui::WideView(reinterpret_cast<const PRINTER_INFO_2W*>(block.get())->pPortName);
    // Asked after the document has ended, so it shows the state the job leaves behind.
    result["statusMonitor"] = MonitorState(port);
    if (json) {
        std::printf("%s\n", result.dump(2).c_str());
        return 0;
    }
    std::printf("job %u: %d page(s) to '%s'\n", job, pages, name.c_str());
    // The three values printed here are set together above, so the presence of one key stands for
    // all of them.
    if (result.contains("jobInterval"))
        std::printf("jobInterval %u s, autoSleepTime %u min%s\n",
                    result["jobInterval"].get<unsigned>(), result["autoSleepTime"].get<unsigned>(),
                    result["networkPrinter"].get<bool>() ? " (network printer)" : "");
    std::printf("status monitor: %s, port %s\n",
                result["statusMonitor"]["running"].get<bool>() ? "running" : "not running",
                result["statusMonitor"]["portWatched"].get<bool>() ? "watched" : "not watched");
    return 0;
}

// Registers the command during start-up, before any command line is looked at.
const RegisterCommand kRegister{
    {"print", "print a job through the driver module as an application does", kHelp, Run}};

}  // namespace
}  // namespace host
