// The data folder, made sure of and held for one running copy of the game. A folder that refuses writes or whose
// disk is full is told to the player at the start, before any progress can fail to be saved; a second copy started
// on the same folder is told so and stops, rather than having two games keep settings and progress in one place.
// The hold is the system's advisory lock on "torvikan.lock" in the folder, so that it ends with the process however
// that ends, a kill included.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace desktop {

class DataFolder final {
 public:
  static constexpr const char* kLockFile = "torvikan.lock";
  // Less room than this on the folder's disk is called full: the store's log grows by a few pages with each change,
  // and the settings file is written whole beside the old one.
  static constexpr std::uintmax_t kLeastFreeBytes = 1 << 20;

  DataFolder() = default;
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  // Takes `folder`, which must exist. False, with one line for the player in `error`, when it cannot be written,
  // its disk is full or another copy holds it.
  bool Take(const std::filesystem::path& folder, std::string& error);
  void Release();

 private:
  int lock_fd_ = -1;
};

}  // namespace desktop
