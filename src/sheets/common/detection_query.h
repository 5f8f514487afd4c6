// The exchange with the detection tool "REZUREZA.EXE": the client starts the tool
// with a query ("OPT" or "MACRO"), the completion atom's number and the result file,
// then polls on a window timer until the tool removes the atom, five ticks at most,
// and never blocks while the tool runs. The page or dialog that asks is the client:
// it forwards its timer and start command here and takes the answers when the
// query ends.
#pragma once

#include <string>
#include <string_view>

#include "core/ui_context.h"

namespace sheets {

inline constexpr WCHAR kDetectionTool[] = u"REZUREZA.EXE";
inline constexpr WCHAR kCompletionAtom[] = u"KVRBATOM_7350";
constexpr UINT_PTR kQueryTimer = 13;
constexpr UINT kQueryPeriodMs = 500;
constexpr WORD kQueryLastTick = 5;

// The query states kept in the context.
enum class Query : WORD { None = 0, Macros = 2, Options = 3 };

// The tool's command line in the system's 8-bit code page: the tool, the query with
// the atom's number, the result file and the printer name, which ends the line.
std::string BuildToolCommand(Query query, ATOM atom, const std::u16string& printerName);

// The model the request names: "Unknown" when the switch file turns the check off.
std::u16string RequestedModelName();

// Starts a query: the state running, the ticks cleared, the client's timer started.
// The client has disabled its controls.
void BeginQuery(HWND client, core::UiContext& c, Query query);

// The client's start command, posted on the first tick: the atom, the request in the
// result file and the tool. False when the atom cannot be created; the query has
// then ended.
bool StartQueryTool(HWND client, core::UiContext& c);

// One tick of the client's timer. True when the query ended with it (the atom is
// gone, or the last tick came): the client then takes the answers.
bool QueryTick(HWND client, core::UiContext& c);

// Ends a running query at once (its client goes away).
void AbandonQuery(HWND client, core::UiContext& c);

// The client's answer to WM_SETCURSOR: while a query runs the wait cursor shows over
// it (true: the cursor is set); otherwise the client lets the message pass.
bool ShowQueryCursor(const core::UiContext& c);

// Where `part` first stands in `text` without regard to ASCII case; npos when not.
std::size_t FindNoCase(std::u16string_view text, std::u16string_view part);

inline bool QueryRunning(const core::UiContext& c) {
    return c.queryState != static_cast<WORD>(Query::None);
}

}  // namespace sheets
