// Replaces a file so that a crash or a power cut at any moment leaves either the old contents or the new.
//
// The contents go to "<name>.tmp" beside the target, which is synced to disk and then renamed over the target; the
// folder is synced last so that the rename itself survives. A stray temporary file from an earlier crash is simply
// overwritten.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The temporary file that a replacement of `path` writes first.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

// Writes `contents` to `path` as above, creating the folder when needed. On failure returns false, leaves `path` as
// it was and puts the reason (with the system's error text) into `error`.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string& error);

}  // namespace engine
