// Any text as a layout file: built into a tree on a running scene with a small theme, its timeline played when it
// has one, and drawn for a few frames.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/sprite/sprite_frame.h"
#include "engine/sprite/texture_cache.h"
#include "engine/text/font_cache.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kLayout = "ui/fuzz.csb";
constexpr int kFrames = 3;
// Every kind of style, and a chain of bases, with the frames they name.
constexpr const char* kTheme = R"({
  "styles": {
    "button": {"type": "button", "frames": {"normal": "theme/a.png", "disabled": "theme/b.png"}, "font_size": 30},
    "button.confirm": {"base": "button", "frames": {"normal": "theme/b.png"}, "size": [220, 84]},
    "caption": {"type": "text", "font_size": 28, "color": [255, 255, 255], "outline": {"color": [58, 34, 52], "width": 3}},
    "gauge": {"type": "loadingbar", "frame": "theme/a.png", "direction": "right"},
    "panel": {"type": "panel", "frame": "theme/b.png", "slice": [4, 4, 4, 4]}
  }
})";
constexpr const char* kFrameNames[] = {"theme/a.png", "theme/b.png"};
constexpr int kFrameSide = 16;

struct Stage {
  test::TempDir folder;
  engine::RecordingRenderer renderer;

  Stage() {
    engine::SetContentFaultHandler([](std::string_view) {});
    auto* files = engine::FileUtils::getInstance();
    files->setSearchPaths({folder.path(), "/usr/share/fonts/truetype/nanum"});
    std::filesystem::create_directories(folder.path() / "ui");
    std::ofstream(folder.path() / engine::LayoutReader::kThemeFile) << kTheme;
    engine::Text::setDefaultFontName("NanumSquareRoundB.ttf");
    const std::vector<uint8_t> white(kFrameSide * kFrameSide * 4, 255);
    for (const char* name : kFrameNames) {
      auto frame = std::make_shared<engine::SpriteFrame>();
      frame->texture = engine::TextureCache::getInstance()->addPixels(name, kFrameSide, kFrameSide, white);
      frame->rect = {0, 0, kFrameSide, kFrameSide};
      frame->original_size = frame->rect.size;
      engine::SpriteFrameCache::getInstance()->addSpriteFrame(name, frame);
    }
    engine::Director::getInstance()->setRenderer(&renderer);
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Stage stage;
  {
    std::ofstream file(stage.folder.path() / kLayout, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::LayoutReader::purgeCache();
  auto* director = engine::Director::getInstance();
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  director->getRunningScene()->addChild(tree);
  // The animation names that layouts use most; a timeline without them plays nothing.
  for (const char* animation : {"ani", "start", "idle"}) engine::LayoutReader::playTimeline(tree, animation, true);
  for (int frame = 0; frame < kFrames; ++frame) director->Step();
  tree->removeFromParent();
  return 0;
}
