// Checks the built asset package as the game reads it: sheets, pictures, layouts and build information.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/package_fixture.h"

namespace {

namespace fs = std::filesystem;

using test::kPackage;
using PackageTest = test::BuiltPackageTest;

// A file that cannot be opened reads as an empty string. The JSON parser reports an error for
// empty text, and the font's size check rejects it, so a missing file shows up as a failure in the
// tests that read one by name.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Package names of the files below the package folder with this extension, in order.
std::vector<std::string> FilesWithExtension(const std::string& extension) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(kPackage)) {
    if (entry.is_regular_file() && entry.path().extension() == extension) {
      // Names are relative to the package and use forward slashes, such as ui/theme.json, so they
      // suit both the search path and joining to kPackage.
      names.push_back(entry.path().lexically_relative(kPackage).generic_string());
    }
  }
  // Directory iteration has no fixed order; sorting makes failures appear in the same order on
  // every run.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(PackageTest, EverySheetLoadsWithFramesInsideTheirTexture) {
  int sheets = 0;
  for (const auto& name : FilesWithExtension(".json")) {
    rapidjson::Document doc;
    doc.Parse(ReadFile(kPackage / name).c_str());
    // Other documents share the .json extension, so only an object with both members counts as a
    // sheet. IsObject has to come before HasMember, which may only be called on an object.
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("frames") || !doc.HasMember("texture")) continue;
    ++sheets;
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name));
    for (const auto& member : doc["frames"].GetObject()) {
      const std::string frame_name = member.name.GetString();
      SCOPED_TRACE(frame_name);
      auto frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame_name);
      // The two pointer checks are ASSERTs because the lines below dereference both; a failure
      // here ends the whole test, not just this frame.
      ASSERT_NE(frame, nullptr);
      ASSERT_NE(frame->texture, nullptr);
      const auto& rect = frame->rect;
      EXPECT_GE(rect.origin.x, 0);
      EXPECT_GE(rect.origin.y, 0);
      EXPECT_GT(rect.size.width, 0);
      EXPECT_GT(rect.size.height, 0);
      // A frame may touch the texture's far edge: x 100 with width 28 fits a texture 128 wide, but
      // not one 127 wide.
      EXPECT_LE(rect.origin.x + rect.size.width, frame->texture->width());
      EXPECT_LE(rect.origin.y + rect.size.height, frame->texture->height());
      // The trimmed picture, placed at its offset, must stay within the untrimmed size: offset 3
      // plus width 58 is 61, which fits an original width of 64.
      EXPECT_LE(frame->trim_offset.x + rect.size.width, frame->original_size.width);
      EXPECT_LE(frame->trim_offset.y + rect.size.height, frame->original_size.height);
      if (member.value.HasMember("slice")) {
        const auto& slice = member.value["slice"];
        ASSERT_TRUE(slice.IsArray() && slice.Size() == 4);
        // The fixed caps must leave something to stretch.
        EXPECT_LT(slice[0].GetFloat() + slice[2].GetFloat(), frame->original_size.width);
        EXPECT_LT(slice[1].GetFloat() + slice[3].GetFloat(), frame->original_size.height);
      }
    }
  }
  // Without this count, a package where no file qualifies as a sheet would pass with nothing
  // checked.
  EXPECT_GT(sheets, 0) << "the package has no sprite sheet";
}

TEST_F(PackageTest, EveryFrameThatTheThemeNamesIsInItsSheets) {
  rapidjson::Document theme;
  theme.Parse(ReadFile(kPackage / "ui/theme.json").c_str());
  ASSERT_TRUE(!theme.HasParseError() && theme.IsObject() && theme.HasMember("styles"));
  // Only the sheets that the theme lists are loaded here, and the fixture empties the frame cache
  // after each test, so a frame that sits in some unlisted sheet does not count.
  for (const auto& sheet : theme["sheets"].GetArray()) {
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.GetString()));
  }
  for (const auto& style : theme["styles"].GetObject()) {
    SCOPED_TRACE(style.name.GetString());
    if (style.value.HasMember("frame")) {
      EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(style.value["frame"].GetString()),
                nullptr);
    }
    // A style can name one frame, or an object of several, in which the values are the frame
    // names.
    if (style.value.HasMember("frames")) {
      for (const auto& frame : style.value["frames"].GetObject()) {
        EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame.value.GetString()), nullptr);
      }
    }
  }
}

TEST_F(PackageTest, EveryPictureDecodes) {
  for (const auto& name : FilesWithExtension(".png")) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(engine::DecodeImageFile((kPackage / name).string(), width, height, rgba)) << name;
    // Both sizes start at 0, so a decode that reports success without setting them still fails.
    EXPECT_GT(width * height, 0) << name;
  }
}

TEST_F(PackageTest, EveryLayoutIsAJsonObject) {
  for (const auto& name : FilesWithExtension(".csb")) {
    rapidjson::Document doc;
    // Layouts are parsed as JSON text, whatever their extension.
    doc.Parse(ReadFile(kPackage / name).c_str());
    EXPECT_TRUE(!doc.HasParseError() && doc.IsObject()) << name;
  }
}

TEST_F(PackageTest, BuildInfoAndFontArePresent) {
  rapidjson::Document info;
  info.Parse(ReadFile(kPackage / "BuildInfo.json").c_str());
  ASSERT_TRUE(!info.HasParseError() && info.IsObject());
  for (const char* key : {"BUILD_DATE", "VERSION_CODE", "VERSION_NAME", "VERSION_NAME_NUMBER"}) {
    EXPECT_TRUE(info.HasMember(key) && info[key].IsString()) << key;
  }
  EXPECT_STREQ(info["VERSION_NAME"].GetString(), TORVIKAN_VERSION);
  const std::string font = ReadFile(kPackage / "res/GodoB.ttf");
  ASSERT_GE(font.size(), 4u);
  // The length is given because the signature starts with a zero byte; built from the bare
  // literal, the string would be empty.
  EXPECT_EQ(font.substr(0, 4), std::string("\0\1\0\0", 4)) << "res/GodoB.ttf is not a TrueType font";
}

}  // namespace
