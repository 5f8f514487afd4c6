// The platform records the job settings embed (the public settings record and the
// logical font).
#pragma once

#include "platform/types.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/window.h"
#define PPDUI_HAVE_CODEPAGES
#define PPDUI_HAVE_WINDOWS
#include "settings/pending_platform.h"
