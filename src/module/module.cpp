// The shared module the platform loads with LoadLibraryW: all of the module's code,
// of which only the entry points with C linkage are visible.
#include "entry/exports.h"
