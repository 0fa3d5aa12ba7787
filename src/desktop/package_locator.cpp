#include "desktop/package_locator.h"

#include "desktop/build_config.h"

#include <system_error>

namespace desktop {

PackageLocator::PackageLocator(const std::filesystem::path& exe_dir) {
  candidates_.push_back(exe_dir / "package");
  // An installed program finds its data relative to itself first, so that a moved prefix still works.
  candidates_.push_back(exe_dir.parent_path() / "share" / "torvikan");
  candidates_.push_back(std::filesystem::path(kInstallDataDir));
}

std::optional<std::filesystem::path> PackageLocator::Find() const {
  std::error_code error;
  for (const auto& folder : candidates_) {
    if (std::filesystem::is_regular_file(folder / kPackageMarker, error)) return folder;
  }
  return std::nullopt;
}

std::filesystem::path PackageLocator::ExecutableDir() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::filesystem::current_path(error);
  return exe.parent_path();
}

}  // namespace desktop
