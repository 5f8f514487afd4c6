// Global atoms: names shared by every process of the machine, kept in the
// machine store with a use count.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

#define MAKEINTATOM(i) (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
constexpr ATOM MAXINTATOM = 0xC000;

extern "C" {

ATOM GlobalAddAtomW(LPCWSTR lpString);
ATOM GlobalFindAtomW(LPCWSTR lpString);
ATOM GlobalDeleteAtom(ATOM nAtom);
UINT GlobalGetAtomNameW(ATOM nAtom, LPWSTR lpBuffer, int nSize);
}

namespace ppdui {

// The machine's string atoms, for the host (a helper of this platform).
struct AtomEntry {
    ATOM atom;
    std::string name;
    int refs;
};
std::vector<AtomEntry> GlobalAtoms();

}  // namespace ppdui
