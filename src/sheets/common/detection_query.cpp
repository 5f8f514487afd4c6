// The client side of the detection tool's query: command line, request and polling.
#include "sheets/common/detection_query.h"

#include <algorithm>
#include <iterator>

#include "config/config_files.h"
#include "config/spooler_info.h"
#include "platform/atoms.h"
#include "platform/codepage.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/strings.h"
#include "resource_ids.h"

using namespace core;

namespace sheets {
namespace {

constexpr WCHAR kModelName[] = u"Corvale KP-7350 series";
constexpr UINT kShowWindow = 5;  // SW_SHOW

// Falls back to the device name in the settings when the spooler gives none. That field is a fixed
// array, so the search for its end stops at the array's size even if no terminator is found.
std::u16string PrinterName(const UiContext& c) {
    if (auto info = config::GetPrinterInfo2(c.printer); info && info->pPrinterName)
        return info->pPrinterName;
    const WCHAR* device = c.settings.dm.dmDeviceName;
    return std::u16string(device,
                          std::find(device, device + std::size(c.settings.dm.dmDeviceName), u'\0'));
}

void EndQuery(HWND client, UiContext& c) {
    // The atom is still there when the wait ran out of ticks; left behind, it would look like a
    // query still unanswered.
    if (ATOM atom = GlobalFindAtomW(kCompletionAtom)) GlobalDeleteAtom(atom);
    KillTimer(client, kQueryTimer);
    c.queryState = static_cast<WORD>(Query::None);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

}  // namespace

std::string BuildToolCommand(Query query, ATOM atom, const std::u16string& printerName) {
    WCHAR middle[32];
    // wsprintfW reads a long for %ld, hence the cast. Atom 49152 gives " OPT 49152 ", blanks
    // included, so the parts can simply be joined.
    wsprintfW(middle, query == Query::Macros ? u" MACRO %ld " : u" OPT %ld ",
              static_cast<long>(atom));
    const std::u16string line = std::u16string(kDetectionTool) + middle +
                                config::kDetectionResultFileName + u" " + printerName;
    const int size = WideCharToMultiByte(CP_ACP, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
    // The size counts the terminator: 1 is an empty text and 0 a failed conversion. The terminator
    // is cut off again below.
    if (size <= 1) return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, line.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    bytes.resize(static_cast<std::size_t>(size - 1));
    return bytes;
}

// The switch defaults to 1, so the model name is withheld only when the file says 0.
std::u16string RequestedModelName() {
    return GetPrivateProfileIntW(config::kSwitchSection, u"RbCheckModelName", 1,
                                 config::kSwitchFileName) == 0
               ? u"Unknown"
               : kModelName;
}

// Folds only a to z, whatever the locale; other letters have to match exactly. "BC" is found in
// "abc" at 1, and an empty part is found at 0 even in an empty text.
std::size_t FindNoCase(std::u16string_view text, std::u16string_view part) {
    const auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c; };
    const auto at = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                [&](char16_t a, char16_t b) { return fold(a) == fold(b); });
    return at == text.end() && !part.empty() ? std::u16string_view::npos
                                             : static_cast<std::size_t>(at - text.begin());
}

void BeginQuery(HWND client, UiContext& c, Query query) {
    c.queryState = static_cast<WORD>(query);
    // QueryTick recognises the first tick by the count 1, so each query has to start from 0.
    c.queryTicks = 0;
    SetTimer(client, kQueryTimer, kQueryPeriodMs, nullptr);
    ShowQueryCursor(c);
}

bool ShowQueryCursor(const UiContext& c) {
    if (!QueryRunning(c)) return false;
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return true;
}

bool StartQueryTool(HWND client, UiContext& c) {
    // The query may have been abandoned between the posted start command and this call.
    if (!QueryRunning(c)) return false;
    const auto query = static_cast<Query>(c.queryState);
    // The atom stands for a query still open: QueryTick ends the wait once it is gone. It has to
    // exist before the tool runs.
    const ATOM atom = GlobalAddAtomW(kCompletionAtom);
    if (!atom) {
        KillTimer(client, kQueryTimer);
        c.queryState = static_cast<WORD>(Query::None);
        return false;
    }
    const std::string command = BuildToolCommand(query, atom, PrinterName(c));
    const WCHAR* file = config::kDetectionResultFileName;
    // The result is reset to 0 before the start, so that one left by an earlier run is not taken
    // for this one's.
    WritePrivateProfileStringW(u"Model", u"Name", RequestedModelName().c_str(), file);
    WritePrivateProfileStringW(u"Model", query == Query::Macros ? u"MacResult" : u"OptResult", u"0",
                               file);
    // The tool's result is not used: one that does not start is waited for like one
    // that never answers.
    WinExec(command.c_str(), kShowWindow);
    return true;
}

// Returns true only on the tick that ends the query, by answer or by timeout. EndQuery has cleared
// queryState by then, so a caller that needs the kind of query must note it beforehand.
bool QueryTick(HWND client, UiContext& c) {
    // A timer message already on its way can arrive after the query has ended.
    if (!QueryRunning(c)) {
        KillTimer(client, kQueryTimer);
        return false;
    }
    ++c.queryTicks;
    if (c.queryTicks == 1) {
        const int command = c.queryState == static_cast<WORD>(Query::Macros)
                                ? ids::kStartMacroQuery
                                : ids::kStartOptionQuery;
        PostMessageW(client, WM_COMMAND, MAKEWPARAM(command, 0), 0);
        return false;
    }
    // Waiting goes on only while the atom exists and ticks remain; at kQueryLastTick the query
    // ends even with the atom still there.
    if (c.queryTicks < kQueryLastTick && GlobalFindAtomW(kCompletionAtom)) return false;
    EndQuery(client, c);
    return true;
}

// Ends the waiting only; a tool already started keeps running.
void AbandonQuery(HWND client, UiContext& c) {
    if (QueryRunning(c)) EndQuery(client, c);
}

}  // namespace sheets
