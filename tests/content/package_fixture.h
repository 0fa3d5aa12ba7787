// A test that reads the built package as the game does: its folder is the search path, and every content fault
// (a missing file, frame, skin, animation or attachment) fails the test.
#pragma once
// Not the unit tests' fixture of that name in support/, which writes small packages of its own.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/sprite/sprite_frame.h"
#include "engine/sprite/texture_cache.h"
#include "support/engine_fixture.h"

namespace test {

inline const std::filesystem::path kPackage = TORVIKAN_PACKAGE_DIR;

class BuiltPackageTest : public EngineTest {
 protected:
  BuiltPackageTest() {
    engine::FileUtils::getInstance()->setSearchPaths({kPackage});
    engine::SetContentFaultHandler([](std::string_view message) { ADD_FAILURE() << message; });
  }
  ~BuiltPackageTest() override {
    engine::SetContentFaultHandler({});
    engine::SpriteFrameCache::getInstance()->removeAll();
    engine::TextureCache::getInstance()->removeAllTextures();
  }
};

}  // namespace test
