// The content that the game asks for by name: every file name spelled out in its code, every scenery theme's layers,
// every hero's effect, attack and spin, the run's own skeletons with the animations and skins it sets, and the run's
// pop-ups with the children it fills and the timelines it plays.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/package_fixture.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/text.h"
#include "engine/ui/timeline.h"
#include "game/model/tables/effects.h"
#include "game/model/tables/equipment.h"

namespace {

namespace fs = std::filesystem;

using engine::SkeletonAnimation;
using test::kPackage;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The frame names of every sprite sheet of the package.
std::set<std::string> SheetFrames() {
  std::set<std::string> frames;
  for (const auto& entry : fs::recursive_directory_iterator(kPackage)) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".plist" && extension != ".json")) continue;
    rapidjson::Document doc;
    doc.Parse(ReadFile(entry.path()).c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("frames") || !doc.HasMember("texture")) continue;
    if (!doc["frames"].IsObject()) continue;
    for (const auto& frame : doc["frames"].GetObject()) frames.emplace(frame.name.GetString());
  }
  return frames;
}

class PlayContentTest : public test::BuiltPackageTest {
 protected:
  ~PlayContentTest() override { engine::LayoutReader::purgeCache(); }

  static SkeletonAnimation* Make(std::string_view file, std::string_view atlas) {
    auto* node = SkeletonAnimation::create(file, atlas);
    EXPECT_NE(node->getSkeletonData(), nullptr) << file;
    return node;
  }

  // Sets each animation and poses it at its start, middle and end, so that every attachment it shows is looked up.
  static void Plays(SkeletonAnimation* node, const std::vector<std::string>& animations) {
    if (!node->getSkeletonData()) return;
    for (const auto& name : animations) {
      auto* entry = node->setAnimation(0, name, false);
      if (!entry) continue;  // reported as a fault
      const float duration = entry->getAnimation().duration;
      for (int step = 0; step < 3; ++step) {
        node->getBoundingBox();
        node->update(duration / 2);
      }
    }
  }
};

TEST_F(PlayContentTest, EveryFileThatTheCodeNamesIsInThePackage) {
  // A literal package name in the game's code: a layout, skeleton, atlas, sheet, picture, course or sound. Names
  // built from a format come from the tables, which the other checks cover.
  const std::regex literal(
      R"re("((?:ui|spine_effect|spine_card|spine_creature|etc|maps|res|prebuilt|theme|tiledmap|sound_effect|)re"
      R"re(sound_music|lobby)/[^"%{}\s]+\.(?:csb|json|atlas|png|plist|mp3|tmx))")re");
  const std::set<std::string> frames = SheetFrames();
  std::map<std::string, std::string> names;  // name -> the first source file that names it
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(TORVIKAN_SOURCE_DIR) / "src/game")) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    const std::string text = ReadFile(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
      names.emplace((*it)[1].str(), entry.path().filename().string());
    }
  }
  EXPECT_GT(names.size(), 100u) << "the scan found too few names to be reading the code";
  for (const auto& [name, source] : names) {
    EXPECT_TRUE(fs::is_regular_file(kPackage / name) || frames.count(name)) << name << " (named in " << source << ")";
  }
}

TEST_F(PlayContentTest, EveryThemeHasItsThreeLayersAndItsFloorSkin) {
  const std::set<std::string> frames = SheetFrames();
  auto* floor = Make("spine_effect/floor_type_1.json", "spine_effect/floor.atlas");
  for (const auto& theme : game::g_map_theme_data) {
    for (const auto& layer : theme.layer_png) {
      const std::string name(layer);
      EXPECT_TRUE(fs::is_regular_file(kPackage / name) || frames.count(name)) << name;
    }
    if (!theme.skin.empty()) {
      EXPECT_TRUE(floor->setSkin(std::string(theme.skin))) << theme.skin;
    }
  }
}

TEST_F(PlayContentTest, EveryHeroHasItsEffectsAttacksAndSpins) {
  auto* spins = Make("spine_effect/effect_spin.json", "spine_effect/effect_1.atlas");
  for (const auto& hero : game::g_hespin_data) {
    SCOPED_TRACE(hero.name);
    Make(hero.effect_skeleton, hero.effect_atlas);
    // The boss attack plays a body and a shot animation of each costume, and the shots of its three levels.
    std::vector<std::string> attack = {"shot_a", "shot_b", "shot_c"};
    for (const auto& name : hero.attack_anis) {
      if (!name.empty()) attack.emplace_back(name);
    }
    Plays(Make(hero.attack_skeleton, hero.attack_atlas), attack);
    // The fairy's air-tap swirl takes the hero's colours.
    Plays(spins, {std::string(hero.spin_anis[0]), std::string(hero.spin_anis[1]), std::string(hero.spin_anis[2])});
  }
}

TEST_F(PlayContentTest, TheRunsOwnSkeletonsPlayWhatTheRunSets) {
  struct Case {
    const char* skeleton;
    const char* atlas;
    std::vector<std::string> animations;
  };
  const Case cases[] = {
      {"spine_effect/effect_dragon.json", "spine_effect/effect_dragon.atlas", {"idle"}},
      {"spine_effect/effect_fairy.json",
       "spine_effect/effect_2.atlas",
       {"start_fairy_in", "start_fairy_out", "clear_fairy_in", "clear_fairy_out"}},
      {"spine_effect/effect_dark_fog.json",
       "spine_effect/effect_3.atlas",
       {"start", "idle", "end", "front_start", "front_idle", "front_end"}},
      {"spine_effect/effect_margnet.json", "spine_effect/effect_1.atlas", {"idle"}},
      {"spine_effect/effect_barrier.json", "spine_effect/effect_1.atlas", {"idle"}},
      {"spine_effect/ui_combo.json",
       "spine_effect/effect_2.atlas",
       {"num_00", "num_01", "num_02", "num_03", "num_04", "num_05", "num_06", "num_07", "num_08", "num_09"}},
      {"spine_creature/enemy_bomb.json", "spine_creature/enemy_bomb.atlas", {"jump"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skeleton);
    Plays(Make(c.skeleton, c.atlas), c.animations);
  }
  // A score gem wears the look of the fairy that brought it.
  for (const char* gem :
       {"spine_effect/item_score_1.json", "spine_effect/item_score_2.json", "spine_effect/item_score_3.json"}) {
    auto* node = Make(gem, "spine_effect/pet_item.atlas");
    for (const auto& pet : game::g_pet_data) EXPECT_TRUE(node->setSkin(std::string(pet.skin_name))) << gem;
  }
}

TEST_F(PlayContentTest, TheRunsPopUpsHoldWhatItFillsAndOneShotsEndHidden) {
  struct Case {
    const char* layout;
    std::vector<const char*> children;  // the texts that the run sets
    const char* animation;
    bool once;  // a one-shot must leave nothing showing, since the run never takes it away
  };
  const Case cases[] = {
      {"ui/ingame/hespin_ingame_heal.csb", {"node_hp_up/Panel_hp_up/hp_num"}, "hp_up", true},
      {"ui/ingame/hespin_ingame_reduce.csb",
       {"node_hp_reduce/Panel_reduce/hp_num", "node_hp_reduce/Panel_reduce/reduce"},
       "hp_reduce",
       true},
      {"ui/ingame/hespin_ingame_poison.csb", {"node_hp_poison/Panel_hp_poison/hp_num"}, "hp_poison", true},
      {"ui/ingame/hespin_ingame_combo.csb", {"node_combo/node_combo_text/combo_text"}, "idle", true},
      {"ui/ingame/hespin_ingame_armor_guide.csb", {"node_armor/armor_arrow/armor_text"}, "idle", false},
      {"ui/ingame/hespin_ingame_tutorial_touch.csb", {"node_line/text"}, "idle", false},
      {"ui/ingame/hespin_ingame_safety_zone_1.csb",
       {"node_safe/node_safe_mark/safe_text", "node_safe/here_text"},
       "idle",
       false},
      {"ui/ingame/hespin_ingame_safety_zone_2.csb",
       {"node_safe/node_safe_mark/safe_text", "node_safe/here_text"},
       "idle",
       false},
      {"ui/ingame/hespin_ingame_safety_zone_3.csb",
       {"node_safe/node_safe_mark/safe_text", "node_safe/here_text"},
       "idle",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    engine::RefPtr<engine::Node> tree(engine::LayoutReader::load(c.layout));
    ASSERT_NE(tree.get(), nullptr);
    scene()->addChild(tree.get());
    std::vector<engine::Text*> texts;
    for (const char* path : c.children) {
      auto* text = engine::LayoutChild<engine::Text>(tree.get(), path);
      if (!text) continue;
      text->setString("+88");
      texts.push_back(text);
    }
    engine::Timeline* timeline = engine::LayoutReader::playTimeline(tree.get(), c.animation, !c.once);
    ASSERT_NE(timeline, nullptr);
    Seconds(3);
    if (c.once) {
      for (engine::Text* text : texts) {
        bool shown = true;
        uint8_t opacity = 255;
        for (engine::Node* node = text; node && node != tree.get(); node = node->getParent()) {
          shown = shown && node->isVisible();
          opacity = std::min(opacity, node->getOpacity());
        }
        EXPECT_FALSE(shown && opacity > 0) << "a text still shows once the pop-up is over";
      }
    }
    tree->removeFromParent();
  }
}

}  // namespace
