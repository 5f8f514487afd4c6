// The machine root and the mapping of the platform's drive-letter paths onto it.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// The current machine root folder (created on first use).
std::filesystem::path RootPath();
// Bumped whenever the root changes, so that per-thread caches can notice.
unsigned RootGeneration();

// Maps a platform path ("C:\WINDOWS\win.ini", "c:/windows/WIN.INI") to a host path.
// Drive Z: is the host's own file system; every other drive letter is a folder of
// the machine root. Relative paths are taken from the platform's current folder,
// C:\. The path as spelled is taken when it names an entry (one look at the whole
// path); otherwise each existing component is found without regard to case and
// missing components keep the given spelling. Returns an empty path for a name the
// platform would refuse (empty, a device path, a component "..", a character the
// platform forbids).
std::filesystem::path MapPath(std::u16string_view platformPath);

// The host path of a platform path with every component spelled as given, without
// looking at the disk; empty for a name MapPath refuses. Whenever it names an
// existing entry, MapPath gives the same path.
std::filesystem::path SpelledPath(std::u16string_view platformPath);

// The reverse of MapPath for a host path inside the root (or anywhere, as Z:).
std::u16string UnmapPath(const std::filesystem::path& hostPath);

}  // namespace platform
