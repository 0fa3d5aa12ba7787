// Finds the game's files: the package's search paths, and the writable data folder.
//
// A name such as "ui/popup/hespin_popup_09.csb" is looked up in each search path in turn; an absolute path is taken
// as it is. Reading never throws: a missing file gives an empty result and the caller reports it as a content fault
// naming the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileUtils final {
 public:
  static FileUtils* getInstance();

  void setSearchPaths(std::vector<std::filesystem::path> paths);
  void addSearchPath(const std::filesystem::path& path, bool front = false);
  const std::vector<std::filesystem::path>& getSearchPaths() const { return search_paths_; }
  // The full path of `name`, or empty when no search path holds it.
  std::filesystem::path fullPathForFilename(std::string_view name) const;
  bool isFileExist(std::string_view name) const { return !fullPathForFilename(name).empty(); }
  // The whole file, or nothing when it cannot be found or read.
  std::optional<std::string> getStringFromFile(std::string_view name) const;

  // The folder for settings and saves; created on demand.
  void setWritablePath(const std::filesystem::path& path) { writable_path_ = path; }
  const std::filesystem::path& getWritablePath() const { return writable_path_; }

 private:
  std::vector<std::filesystem::path> search_paths_;
  std::filesystem::path writable_path_;
};

}  // namespace engine
