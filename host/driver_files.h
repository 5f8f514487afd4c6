// The files a printer's driver consists of, and their installation into the
// printer-driver directory's subfolder "3".
#pragma once

#include <string>
#include <vector>

namespace host {

enum class DriverFileRole { DataFile, DriverPath, ConfigFile, HelpFile, Dependent };

struct DriverFile {
    DriverFileRole role;
    std::string source;  // host path of the file to install
};

// Every file to install for a printer with this PPD file: the PPD (the driver's
// data file), the module (its configuration file) and the module's resource module.
std::vector<DriverFile> DriverFilesToInstall(const std::string& ppdPath);

// Copies the files into the driver directory's subfolder "3" and returns the
// names they have there, in the same order. Throws Failure when a copy fails,
// after removing the copies it made.
std::vector<std::string> InstallDriverFiles(const std::vector<DriverFile>& files);

}  // namespace host
