// The platform calls and records the module's settings, configuration and context
// code uses.
#pragma once

#include "platform/codepage.h"
#include "platform/devmode.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/locale.h"
#include "platform/memory.h"
#include "platform/modules.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/resources.h"
#include "platform/spooler.h"
#include "platform/types.h"
#include "platform/window.h"

namespace basics {}  // namespace basics
