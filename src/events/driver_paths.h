// The printer-driver folder of the local machine and files in its subfolder "3".
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

std::u16string DriverDirectory();
std::u16string DriverSubfolderFile(std::u16string_view name);
