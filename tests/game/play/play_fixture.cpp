/*
 * Sets up a run on made-up data: the hero and the floors are plain boxes sharing one white
 * texture, and the stage's numbers are fixed. The constructor writes the files and the stage, a
 * test may then change the stage, and StartRun builds the scene from it. The other helpers act on
 * the running layer, so they come after StartRun. The destructor ends the scene before it takes
 * the interface factory away.
 */
#include "game/play/play_fixture.h"

#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/sprite/texture_cache.h"
#include "game/model/tables/equipment.h"

namespace game {
namespace {

constexpr std::string_view kAtlas = R"({"texture": "fixture/parts.png", "frames": {"box": {"rect": [0, 0, 8, 8]}}})";

// A box of the given size standing on its root, with the animations that the run asks of heroes and floors.
std::string BoxSkeleton(int width, int height) {
  std::string animations;
  for (const char* name : {"idle", "intro", "intro_spin", "jump_normal", "jump_fall", "jump_ready", "jump_tap",
                           "jump_miss", "spin", "run", "clear_spin"})
    animations += fmt::format(R"("{}": {{"duration": 0.5}},)", name);
  // Each entry above ends in a comma, and JSON allows none after the last.
  animations.pop_back();
  // The box is centred on its bone, so raising the bone by half the height puts the bottom edge on
  // the root: 120 high gives 60.
  return fmt::format(R"({{"bones": [{{"name": "root"}}, {{"name": "box", "parent": "root", "y": {}}}],
    "slots": [{{"name": "box", "bone": "box", "attachment": "box"}}],
    "skins": {{"default": {{"box": {{"box": {{"width": {}, "height": {}}}}}}}}},
    "animations": {{{}}}}})",
                     height / 2, width, height, animations);
}

}  // namespace

PlayTest::PlayTest() {
  engine::SkeletonData::ClearCache();
  const std::vector<uint8_t> pixels(8 * 8 * 4, 255);
  engine::TextureCache::getInstance()->addPixels("fixture/parts.png", 8, 8, pixels);
  Write("fixture/parts.atlas", kAtlas);
  Write("fixture/floor.json", BoxSkeleton(static_cast<int>(kFloorWidth), static_cast<int>(kFloorHeight)));
  // The equipped hero's costume is the fixture's box.
  const auto& hero = g_hespin_data[user().equip_hespin_];
  Write(std::string(hero.skeleton_files[0]), BoxSkeleton(40, 120));
  Write(std::string(hero.atlas_files[0]), kAtlas);

  SetInterfaceFactory([this] { return interface_ = RecordingInterface::create(); });
  // Loaded first, since it would overwrite the numbers set below.
  run().SetStageData(0);
  auto& stage = run().cur_stage_;
  stage.stage_type = STAGE_TYPE_NORMAL;
  stage.placement_mode = 0;
  stage.map_speed = 350;
  stage.bg_speed = 350;
  stage.jump_time = 700;
  stage.extra_jump_time = 500;
  stage.stamina_drain = 0;
  stage.target = 1000;
}

PlayTest::~PlayTest() {
  director().end();
  Steps(1);
  SetInterfaceFactory(nullptr);
  engine::SkeletonData::ClearCache();
}

void PlayTest::StartRun(int game_mode) {
  run().game_mode_ = game_mode;
  run().InitGame();
  director().replaceScene(GameScene::create());
  Steps(2);
}

GameObject* PlayTest::AddFloor(float x, float y, int kind) {
  auto* floor = GameObject::create();
  floor->kind_ = kind;
  floor->state_ = OBJ_STATE_ACTIVE;
  floor->inset_ = 17;
  floor->skeleton_ = engine::SkeletonAnimation::create("fixture/floor.json", "fixture/parts.atlas");
  // The root is at the middle of the bottom edge: x 300 puts it at 400 and the box at 300 to 500.
  floor->skeleton_->setPosition(x + kFloorWidth / 2, y);
  layer().addChild(floor->skeleton_, 2);
  layer().addChild(floor);
  layer().object_list_.emplace_back(floor);
  return floor;
}

void PlayTest::StandOn(GameObject* floor, float dx) {
  const engine::Rect box = floor->skeleton_->getBoundingBox();
  // A jump action still running would carry the hero off the floor again.
  layer().hero()->stopAllActions();
  layer().hero()->setPosition(box.getMidX() + dx, box.getMaxY());
  layer().DoFloorContact(floor, box);
}

void PlayTest::Charge(int steps) {
  director().QueueTouchBegan({640, 360});
  Steps(steps);
  director().QueueTouchEnded({640, 360});
  Steps(1);
}

}  // namespace game
