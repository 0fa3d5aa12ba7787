// Installs one numbered data pack (a zip archive) into the download folder, whole or not at all.
//
// Every entry is checked before anything is written: an absolute name, a ".." step or a link is refused, and so is
// a name that would overwrite the settings or the saves of the writable folder. The pack is unpacked into a fresh
// folder beside the target and moved into place only when every entry came out, so a failed pack leaves the
// installed files as they were.
#pragma once

#include <filesystem>
#include <string>

namespace game {

// The file names that a pack may never write: the settings store and the account file.
bool IsProtectedName(const std::string& name);

// Unpacks the archive at `zip` into `folder`; on failure returns false and says why in `error`.
bool InstallPack(const std::filesystem::path& zip, const std::filesystem::path& folder, std::string& error);

// A "major.minor" version as major x 10000 + minor; a version without "." reads its minor as 0, and what is not a
// number reads as 0.
int VersionNumber(const std::string& version);

}  // namespace game
