#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::process {

// The words of a command line: the program first, then its arguments. The
// program word ends at the first blank outside quotes and keeps its backslashes.
std::vector<std::u16string> SplitCommandLine(std::u16string_view line);
// Where the program word of a command line ends.
std::size_t ProgramWordEnd(std::u16string_view line);
// Arguments: backslashes are literal unless they come before a quote: 2n of them
// and a quote give n backslashes and open or close quoting; 2n+1 give n and a
// literal quote. Inside quotes, "" is a literal quote.
std::vector<std::u16string> SplitArguments(std::u16string_view line);

}  // namespace platform::process
