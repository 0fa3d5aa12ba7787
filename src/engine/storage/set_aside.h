// Moves a damaged file out of the way, under a new name beside it, so that a fresh one can be started without the
// old contents being lost: "<file>.damaged", or "<file>.damaged-2" and on when that is taken.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Moves the file and says what became of it, for a warning: "kept as keyvalues.json.damaged", or "not set aside
// (the reason)" when it could not be moved.
std::string SetAside(const std::filesystem::path& path);

}  // namespace engine
