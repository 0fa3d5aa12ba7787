// A fresh director with a temporary package folder as the only search path, for tests that read content files.
// Content faults are collected in `faults` instead of being printed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace test {

class PackageTest : public EngineTest {
 protected:
  PackageTest();
  ~PackageTest() override;

  // Writes a file of the package, making its folders.
  void Write(const std::string& name, std::string_view text);
  // Takes a file of the package away.
  void Remove(const std::string& name);

  std::vector<std::string> faults;

 private:
  TempDir package_;
  std::vector<std::filesystem::path> saved_paths_;
};

}  // namespace test
