// Copying job settings between records of different public and private sizes.
#pragma once

#include "settings/driver_devmode.h"

namespace settings {

// True when the record is one of this driver's (dmDriverVersion 321).
bool IsDriverSettings(const DEVMODEW* record);

// The dmSpecVersion a record's public size stands for, 0 when the record is
// not recognizable.
WORD RecognizedVersion(const DEVMODEW* record);

// Copies the overlapping public and private bytes of source into target, keeping
// target's sizes and driver version. Returns the bytes copied, -1 when either
// record is not recognizable.
int CopySettings(const DEVMODEW* source, DEVMODEW* target);

// Writes current into the caller's output record, shaped like the caller's input
// record when one is given. Returns 1 when anything was copied.
int TransferSettings(const DEVMODEW* current, const DEVMODEW* callerInput, DEVMODEW* callerOutput);

}  // namespace settings
