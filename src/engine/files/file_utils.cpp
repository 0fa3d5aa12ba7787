/*
 * Resolves names to existing regular files and reads them whole, through one shared instance that
 * holds the search paths.
 */
#include "engine/files/file_utils.h"

#include <fstream>
#include <sstream>

namespace engine {

FileUtils* FileUtils::getInstance() {
  static FileUtils instance;
  return &instance;
}

void FileUtils::setSearchPaths(std::vector<std::filesystem::path> paths) { search_paths_ = std::move(paths); }

void FileUtils::addSearchPath(const std::filesystem::path& path, bool front) {
  if (front) {
    search_paths_.insert(search_paths_.begin(), path);
  } else {
    search_paths_.push_back(path);
  }
}

std::filesystem::path FileUtils::fullPathForFilename(std::string_view name) const {
  if (name.empty()) return {};
  // Passing an error code keeps is_regular_file from throwing, so a folder that cannot be examined
  // counts as not holding the file.
  std::error_code error;
  const std::filesystem::path path(name);
  if (path.is_absolute()) return std::filesystem::is_regular_file(path, error) ? path : std::filesystem::path{};
  // The first match wins, so a path added at the front overrides files of the same name further
  // back.
  for (const auto& folder : search_paths_) {
    auto candidate = folder / path;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

std::optional<std::string> FileUtils::getStringFromFile(std::string_view name) const {
  const auto path = fullPathForFilename(name);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream contents;
  contents << in.rdbuf();
  // Checks the input stream, not the output one: an empty file makes the insertion above set
  // failbit on contents, yet it should give an empty string rather than nothing.
  if (in.bad()) return std::nullopt;
  return std::move(contents).str();
}

}  // namespace engine
