// The platform records the job settings embed (the public settings record and the
// logical font).
#pragma once

#include "platform/types.h"
#include "platform/gdi.h"
#include "settings/pending_platform.h"
