/*
 * Points the global file search at one temporary folder and gathers content faults in a list, then
 * undoes both when the test ends.
 */
#include "support/package_fixture.h"

#include <fstream>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace test {

PackageTest::PackageTest() {
  saved_paths_ = engine::FileUtils::getInstance()->getSearchPaths();
  engine::FileUtils::getInstance()->setSearchPaths({package_.path()});
  engine::SetContentFaultHandler([this](std::string_view fault) { faults.emplace_back(fault); });
}

PackageTest::~PackageTest() {
  // The handler captures this fixture, so it must be gone before the fixture is.
  engine::SetContentFaultHandler(nullptr);
  engine::FileUtils::getInstance()->setSearchPaths(saved_paths_);
}

void PackageTest::Write(const std::string& name, std::string_view text) {
  const auto path = package_.path() / name;
  // An ofstream makes no folders: "a/b.json" needs "a" first.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

void PackageTest::Remove(const std::string& name) {
  std::error_code ignored;
  std::filesystem::remove(package_.path() / name, ignored);
}

}  // namespace test
