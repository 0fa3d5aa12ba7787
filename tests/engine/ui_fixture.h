// A director with a running scene for widget and layout tests: a temporary package folder on the search path, the
// test font as the default font, empty caches, content faults collected rather than warned, and touch gestures.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/sprite/sprite_frame.h"
#include "engine/sprite/texture_cache.h"
#include "engine/text/font_cache.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"
#include "support/render_fixture.h"
#include "support/temp_dir.h"

namespace test {

// Adds the folder, the test font and the fault collector for the life of a test; `Base` gives the director.
template <class Base>
class UiTestOf : public Base {
 protected:
  UiTestOf() {
    auto* files = engine::FileUtils::getInstance();
    saved_paths_ = files->getSearchPaths();
    files->addSearchPath(folder_.path(), true);
    files->addSearchPath("/usr/share/fonts/truetype/nanum");
    engine::Text::setDefaultFontName(kTestFont);
    engine::LayoutReader::purgeCache();
    engine::SpriteFrameCache::getInstance()->removeAll();
    engine::SetContentFaultHandler([this](std::string_view fault) { faults.emplace_back(fault); });
  }
  ~UiTestOf() override {
    engine::Director::Reset();
    engine::SetContentFaultHandler(nullptr);
    engine::LayoutReader::purgeCache();
    engine::SpriteFrameCache::getInstance()->removeAll();
    engine::FileUtils::getInstance()->setSearchPaths(saved_paths_);
  }

 public:
  // Writes a file of the package.
  void Write(const std::string& name, std::string_view contents) {
    const auto path = folder_.path() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << contents;
  }
  // A picture of one colour under a frame name.
  void AddFrame(const std::string& name, int width, int height, engine::Color4B color = {255, 255, 255, 255}) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
    AddFrame(name, width, height, rgba);
  }
  // A picture of RGBA rows from the top under a frame name.
  void AddFrame(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba) {
    auto frame = std::make_shared<engine::SpriteFrame>();
    frame->texture = engine::TextureCache::getInstance()->addPixels(name, width, height, rgba);
    frame->rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    frame->original_size = frame->rect.size;
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(name, frame);
  }
  bool Faulted(std::string_view part) const {
    for (const auto& fault : faults) {
      if (fault.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // Gestures, one step for each event so that a release never shares the step of its press.
  void Press(float x, float y) {
    this->director().QueueTouchBegan({x, y});
    this->Steps(1);
  }
  void MoveTo(float x, float y) {
    this->director().QueueTouchMoved({x, y});
    this->Steps(1);
  }
  void Release(float x, float y) {
    this->director().QueueTouchEnded({x, y});
    this->Steps(1);
  }
  void Tap(float x, float y) { Press(x, y), Release(x, y); }
  // Presses at `from` and drags to `to` in `moves` steps, then releases there.
  void Drag(engine::Vec2 from, engine::Vec2 to, int moves) {
    Press(from.x, from.y);
    for (int i = 1; i <= moves; ++i) {
      const engine::Vec2 at = from + (to - from) * (static_cast<float>(i) / moves);
      MoveTo(at.x, at.y);
    }
    Release(to.x, to.y);
  }

  std::vector<std::string> faults;

 private:
  TempDir folder_;
  std::vector<std::filesystem::path> saved_paths_;
};

using UiTest = UiTestOf<EngineTest>;
using UiRenderTest = UiTestOf<RenderTest>;

}  // namespace test
