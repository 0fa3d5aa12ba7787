// Finds the asset package, whatever the working directory: beside the program (a build folder) or in the install
// prefix's share folder.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace desktop {

// A folder is a package when it holds this file.
inline constexpr const char* kPackageMarker = "BuildInfo.json";

class PackageLocator final {
 public:
  // The folders to try for a program in `exe_dir`, in order.
  explicit PackageLocator(const std::filesystem::path& exe_dir);

  std::optional<std::filesystem::path> Find() const;
  const std::vector<std::filesystem::path>& candidates() const { return candidates_; }

  // The folder of the running program.
  static std::filesystem::path ExecutableDir();

 private:
  std::vector<std::filesystem::path> candidates_;
};

}  // namespace desktop
