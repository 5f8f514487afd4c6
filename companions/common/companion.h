// What the companion stand-ins share: the words and the raw text of their command
// line, a top-level window that announces their class while they run, a loop that
// polls their files, a record of what they did, and a single running instance
// marked by a global atom.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace companion {

// The command line split the platform's way, the program first.
std::vector<std::u16string> Words();

// The text of the command line after its first `count` words (blanks between them
// skipped), as it stands: names with blanks at the end of a line stay whole.
std::u16string TextAfterWords(int count);

// Creates a hidden top-level window of the class (registered here).
HWND AnnounceWindow(const WCHAR* className);

// Calls tick every period until it returns false or the program's own file is gone
// (the machine was removed under a running program). Messages are dispatched
// in between. Tells the starting program that this one waits for input first.
void Run(unsigned periodMs, const std::function<bool()>& tick);

// Appends a line to the program's record "C:\WINDOWS\<name>.log".
void Log(const WCHAR* program, const std::u16string& line);

// The running instance holds the atom `running` while it runs; others ask it to end
// by adding the atom `stop`. ClaimInstance is false when another one runs.
bool InstanceRunning(const WCHAR* running);
bool ClaimInstance(const WCHAR* running);
void ReleaseInstance(const WCHAR* running);
void AskRunningInstanceToEnd(const WCHAR* stop);
// True (once) when asked to end; the request is taken away.
bool AskedToEnd(const WCHAR* stop);

// The life of a program started with "1" (run, or leave a running instance to do
// the work) and "0" (ask the running instance to end): it announces its window of
// class `program` and calls tick every period until asked to end. Its record shows
// "start", "notify", "close" and "ended". Returns the exit code.
int RunSingleInstance(const WCHAR* program, unsigned periodMs, const std::function<void()>& tick);

}  // namespace companion
