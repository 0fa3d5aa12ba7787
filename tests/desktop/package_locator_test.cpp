/*
 * Checks where the locator finds the package, and in which order it looks, by growing a temporary
 * folder tree and asking the same locator again after each change.
 */
#include "desktop/package_locator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace {

using desktop::PackageLocator;

void MakePackage(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / desktop::kPackageMarker) << "{}";
}

TEST(PackageLocatorTest, LooksBesideTheProgramThenInItsShareFolder) {
  const test::TempDir root;
  const auto bin = root.path() / "bin";
  std::filesystem::create_directories(bin);
  const PackageLocator locator(bin);

  // A folder without the marker is not a package.
  std::filesystem::create_directories(bin / "package");
  EXPECT_NE(locator.Find(), bin / "package");

  MakePackage(root.path() / "share" / "torvikan");
  EXPECT_EQ(locator.Find(), root.path() / "share" / "torvikan");

  // The share package is still there, so this result proves that the folder beside the program
  // wins.
  MakePackage(bin / "package");
  EXPECT_EQ(locator.Find(), bin / "package");
}

}  // namespace
