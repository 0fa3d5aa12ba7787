// Checks that the package's theme and layouts build as the game builds them: every style of the theme makes its
// widget without a content fault, and so does every layout file with its timeline.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/sprite/sprite_frame.h"
#include "engine/sprite/texture_cache.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/panel.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPackage = TORVIKAN_PACKAGE_DIR;

// The first node, in draw order, below which every track path of `timeline` exists.
engine::Node* TimelineTarget(engine::Node* tree, const rapidjson::Value& timeline) {
  std::vector<std::string> paths;
  if (timeline.IsObject() && timeline.HasMember("tracks") && timeline["tracks"].IsObject()) {
    for (const auto& track : timeline["tracks"].GetObject()) paths.emplace_back(track.name.GetString());
  }
  engine::Node* found = nullptr;
  tree->walkInDrawOrder([&](engine::Node* node) {
    if (found) return;
    const bool holds = std::all_of(paths.begin(), paths.end(),
                                   [node](const std::string& path) { return path.empty() || node->findByPath(path); });
    if (holds) found = node;
  });
  return found;
}

class LayoutStylesTest : public test::EngineTest {
 protected:
  LayoutStylesTest() {
    engine::FileUtils::getInstance()->setSearchPaths({folder_.path(), kPackage});
    engine::LayoutReader::purgeCache();
    engine::SetContentFaultHandler([](std::string_view message) { ADD_FAILURE() << message; });
  }
  ~LayoutStylesTest() override {
    engine::Director::Reset();
    engine::SetContentFaultHandler({});
    engine::LayoutReader::purgeCache();
    engine::SpriteFrameCache::getInstance()->removeAll();
    engine::TextureCache::getInstance()->removeAllTextures();
  }

  // As the game does before any screen is built.
  static void LoadSpriteSheets() {
    for (const auto& entry : fs::recursive_directory_iterator(kPackage)) {
      if (entry.is_regular_file() && entry.path().extension() == ".plist") {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            entry.path().lexically_relative(kPackage).generic_string());
      }
    }
  }

  test::TempDir folder_;
};

TEST_F(LayoutStylesTest, EveryStyleBuilds) {
  std::ifstream in(kPackage / "ui/theme.json");
  std::ostringstream text;
  text << in.rdbuf();
  rapidjson::Document theme;
  theme.Parse(text.str().c_str());
  ASSERT_TRUE(!theme.HasParseError() && theme.IsObject() && theme.HasMember("styles"));
  // One node of each style, in a layout of this test's own.
  std::string children;
  for (const auto& style : theme["styles"].GetObject()) {
    children += fmt::format("{}{{\"name\": \"{}\", \"style\": \"{}\"}}", children.empty() ? "" : ",",
                            style.name.GetString(), style.name.GetString());
  }
  std::ofstream(folder_.path() / "all_styles.csb") << "{\"children\": [" << children << "]}";
  engine::Node* tree = engine::LayoutReader::load("all_styles.csb");
  EXPECT_EQ(tree->getChildrenCount(), theme["styles"].MemberCount());
}

// A drawn node that is as big as the screen is a backdrop: it must lie over the whole screen, not a corner of it.
TEST_F(LayoutStylesTest, EveryBackdropCoversTheScreen) {
  LoadSpriteSheets();
  const engine::Rect screen{{0, 0}, engine::kDesignSize};
  for (const auto& entry : fs::recursive_directory_iterator(kPackage)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".csb") continue;
    const std::string name = entry.path().lexically_relative(kPackage).generic_string();
    engine::Node* tree = engine::LayoutReader::load(name);
    if (!tree || tree->getContentSize().width != screen.size.width) continue;
    scene()->addChild(tree);
    tree->walkInDrawOrder([&](engine::Node* node) {
      const auto* panel = dynamic_cast<engine::Panel*>(node);
      const bool drawn = (panel && panel->getBackGroundColor()) || dynamic_cast<engine::ImageView*>(node);
      const engine::Size& size = node->getContentSize();
      if (!drawn || size.width < screen.size.width || size.height < screen.size.height) return;
      const engine::Rect box = node->getNodeToWorldTransform().Apply(engine::Rect{{0, 0}, size});
      EXPECT_TRUE(box.containsPoint(screen.origin) && box.containsPoint({screen.getMaxX(), screen.getMaxY()}))
          << name << ": a backdrop lies at " << box.origin.x << ", " << box.origin.y;
    });
    tree->removeFromParent();
  }
}

// The boxes of the drawn nodes under `root` whose names pass `wanted`, in design space.
std::vector<engine::Rect> DrawnBoxes(engine::Node* root, const std::function<bool(const std::string&)>& wanted) {
  std::vector<engine::Rect> boxes;
  for (engine::Node* top : root->getChildren()) {
    if (!wanted(top->getName())) continue;
    top->walkInDrawOrder([&](engine::Node* node) {
      const engine::Size& size = node->getContentSize();
      if (node == top || size.width <= 0 || size.height <= 0) return;
      boxes.push_back(node->getNodeToWorldTransform().Apply(engine::Rect{{0, 0}, size}));
    });
  }
  return boxes;
}

// A boss speaks in a box that leaves the run's counters, stamina gauge and pause button in sight.
TEST_F(LayoutStylesTest, BossDialoguesStayClearOfTheRunCounters) {
  LoadSpriteSheets();
  engine::Node* hud = engine::LayoutReader::load("ui/ingame/hespin_ingame.csb");
  engine::Node* talk = engine::LayoutReader::load("ui/ingame/hespin_ingame_enemy_dialogue.csb");
  ASSERT_TRUE(hud && talk);
  scene()->addChild(hud);
  scene()->addChild(talk);
  const auto counters = DrawnBoxes(hud, [](const std::string& name) {
    return name == "Panel_score" || name == "Panel_coin" || name == "Panel_stamina" || name == "bt_pause";
  });
  const auto dialogues = DrawnBoxes(talk, [](const std::string& name) { return name.starts_with("node_boss_"); });
  ASSERT_FALSE(counters.empty());
  ASSERT_FALSE(dialogues.empty());
  for (const engine::Rect& box : dialogues) {
    for (const engine::Rect& counter : counters) {
      const engine::Rect both = box.intersection(counter);
      EXPECT_TRUE(both.size.width <= 0 || both.size.height <= 0)
          << "a dialogue box at " << box.origin.x << ", " << box.origin.y << " covers a counter at " << counter.origin.x
          << ", " << counter.origin.y;
    }
  }
}

TEST_F(LayoutStylesTest, EveryLayoutBuildsWithItsTimeline) {
  LoadSpriteSheets();
  for (const auto& entry : fs::recursive_directory_iterator(kPackage)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".csb") continue;
    const std::string name = entry.path().lexically_relative(kPackage).generic_string();
    SCOPED_TRACE(name);
    engine::Node* tree = engine::LayoutReader::load(name);
    scene()->addChild(tree);
    rapidjson::Document doc;
    std::ifstream in(entry.path());
    std::ostringstream text;
    text << in.rdbuf();
    doc.Parse(text.str().c_str());
    if (doc.IsObject() && doc.HasMember("timeline")) {
      // A timeline runs on the node that its tracks name paths from: the root, or a row that the screen repeats.
      engine::Node* target = TimelineTarget(tree, doc["timeline"]);
      EXPECT_NE(target, nullptr) << "no node of the layout holds every path that its timeline animates";
      if (target) target->runAction(engine::LayoutReader::timeline(name));
    }
    tree->removeFromParent();
  }
}

}  // namespace
