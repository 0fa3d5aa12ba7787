/*
 * Builds the scenery nodes once in init, then scrolls them and refills them when the theme
 * changes. A theme row, an index into g_map_theme_data, gives the colours, picture names and
 * heights. FillPictures applies the row to the picture layers and ends by rebuilding the high sky,
 * which is measured from the far layer just filled. ChangeMapScroll puts an endless move on the
 * layer nodes, and a timer calls Update to jump a layer back before its row of pictures runs out.
 * reverse_mode_ decides the start position, the scroll direction and the wrap, and these three
 * must agree.
 */
#include "game/play/game_bg.h"

#include <algorithm>
#include <string>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/sprite/sprite.h"
#include "game/model/game_manager.h"
#include "game/model/tables/effects.h"
#include "game/model/user_manager.h"
#include "game/play/game_layer.h"
#include "game/play/play_nodes.h"

namespace game {
namespace {

constexpr int kEndlessTheme = 13;
constexpr int kTransformTheme = 12;
constexpr int kLastTheme = 17;
constexpr int kMirroredOffset = 3;
// Ten pictures, each 600 * 2.6 = 1560 wide on screen, make a row of 15600. Update's wrap distances
// are whole multiples of these steps, so the two must change together.
constexpr int kPictureSteps = 10;
constexpr float kPictureStep = 600;  // picture width before scaling
constexpr int kTransFloorSteps = 8;
constexpr float kTransFloorStep = 435;
constexpr float kLayerStartX = -500;
constexpr float kMirroredLayerStartX = -2000;
constexpr float kFogY = 320;
constexpr float kUpdateInterval = 0.1f;
// The high sky: its picture stands from the bottom, behind all the layers, so that it shows wherever they are open,
// and reaches higher than any climbing course carries the camera; haze stands above the far layer at these steps of
// height.
constexpr float kHighSkyHeight = 9000;
constexpr float kHighSkyWidth = 4000;  // the screen's width at the run's farthest zoom, and room for a shake
constexpr float kHazeFirst = 500;      // above the horizon
constexpr float kHazeStep = 700;
constexpr uint8_t kHazeOpacity = 110;
// Share of the course's speed at which each layer scrolls: far, middle, near, fog, transformation floor.
constexpr float kParallax[GameBG::kLayers] = {0.125f, 0.5f, 0.8f, 1.0f, 1.0f};

bool Mirrored() { return GameManager::GetInstance()->reverse_mode_; }

}  // namespace

int GameBG::ThemeAtStart() {
  if (GameManager::GetInstance()->game_mode_ == GAME_MODE_ENDLESS) return kEndlessTheme;
  const auto& user = *UserManager::GetInstance();
  // Rows go in pairs, normal then master: chapter value 2 in master mode gives 2 * 2 + 1 = 5, or 8
  // when mirrored.
  return user.last_sel_chapter_ * 2 + (user.master_mode_ ? 1 : 0) + (Mirrored() ? kMirroredOffset : 0);
}

int GameBG::ThemeFor(int chapter_or_course, bool transform) {
  int row = 0;
  if (GameManager::GetInstance()->game_mode_ == GAME_MODE_ENDLESS) {
    // Endless play ignores the argument and goes by the layer's current course. Course 1 gives 13,
    // the row ThemeAtStart picks, and courses from 5 on share row 17 through the cap below.
    row = kTransformTheme + (g_gamelayer ? g_gamelayer->course_.cur_course_ : 1);
  } else {
    row =
        chapter_or_course * 2 + (UserManager::GetInstance()->master_mode_ ? 1 : 0) + (Mirrored() ? kMirroredOffset : 0);
  }
  row = std::min(row, kLastTheme);
  // Logged before `transform` is applied, so a change to the bonus game logs the course's row and
  // not 12.
  engine::Log("change map target = {}", row);
  return transform ? kTransformTheme : row;
}

bool GameBG::init() {
  if (!Node::init()) return false;
  // The size of the screen, so that a zoom scales the scenery about the middle of its bottom edge as it does the
  // play layer.
  setContentSize(engine::kDesignSize);
  setAnchorPoint({0.5f, 0});
  setPosition(engine::kDesignSize.width / 2, 0);
  bg_scale_ = kScale;
  // The row is computed from saved user values, so it is held inside the table before it is used
  // as an index.
  theme_ = std::clamp(ThemeAtStart(), 0, kMapThemeCount - 1);
  const auto& row = g_map_theme_data[theme_];

  auto* sky = PictureOrBlank("maps/bg_base.png");
  sky->setScale(30, 200);
  sky->setPosition(640, 0);
  sky->setColor({static_cast<uint8_t>(row.base_rgb[0]), static_cast<uint8_t>(row.base_rgb[1]),
                 static_cast<uint8_t>(row.base_rgb[2])});
  sky->setAnchorPoint({0.5f, 0});
  addChild(sky, -101);

  auto* band = PictureOrBlank("maps/bg_base_front.png");
  band->setScale(120, 2.8f);
  band->setPosition(640, 0);
  band->setColor({static_cast<uint8_t>(row.front_rgb[0]), static_cast<uint8_t>(row.front_rgb[1]),
                  static_cast<uint8_t>(row.front_rgb[2])});
  band->setAnchorPoint({0.5f, 0});
  addChild(band, -97);

  auto* cloud = PictureOrBlank("maps/bg_cloud_02.png");
  cloud->setScale(15, 6);
  cloud->setPosition(100, static_cast<float>(row.cloud_y));
  addChild(cloud, -99);
  // A single drift, not repeated: from x 100 to -1900 in a minute, where the cloud then stays.
  cloud->runAction(engine::MoveBy::create(60, {-2000, 0}));

  high_sky_ = engine::Node::create();
  // Shares the tint's z and is added after it. The layers stand above both, at -100 for the far
  // one up to -96 for the floor strip.
  addChild(high_sky_, -101);
  for (int k = 0; k < kLayers; ++k) {
    layers_[k] = engine::Node::create();
    addChild(layers_[k], -100 + k);
  }
  // Must follow the creation of layers_ and high_sky_, since it fills both.
  FillPictures(theme_);
  for (int step = 0; step < kPictureSteps; ++step) {
    AddMapSprite(layers_[kFogLayer], "maps/effect_fog.png", {step * kPictureStep * kScale, 0}, kScale, false);
    // Hangs the fog picture just added from its top edge, so that the band reaches down from kFogY
    // instead of rising from it.
    layers_[kFogLayer]->getChildren().back()->setAnchorPoint({0, 1});
  }
  for (int step = 0; step < kTransFloorSteps; ++step)
    AddMapSprite(layers_[kTransFloorLayer], "maps/bg_trans_floor.png", {step * kTransFloorStep * kScale, 0}, kScale,
                 true);
  const float start_x = Mirrored() ? kMirroredLayerStartX : kLayerStartX;
  layers_[kFogLayer]->setPosition(start_x, kFogY);
  layers_[kTransFloorLayer]->setPosition(0, 0);
  layers_[kTransFloorLayer]->setVisible(false);

  const auto& run = *GameManager::GetInstance();
  ChangeMapScroll(run.game_mode_ == GAME_MODE_EVENT_DUNGEON ? 0 : run.cur_stage_.bg_speed);
  schedule([this](float dt) { Update(dt); }, kUpdateInterval, "wrap");
  return true;
}

// Only the children are replaced, so a scroll running on the layer node goes on through a change
// of theme, though from start_x again. Fog and floor strip do not depend on the theme and are left
// alone.
void GameBG::FillPictures(int theme) {
  const auto& row = g_map_theme_data[theme];
  const float start_x = Mirrored() ? kMirroredLayerStartX : kLayerStartX;
  for (int k = 0; k < 3; ++k) {
    layers_[k]->removeAllChildren();
    const std::string file(row.layer_png[k]);
    for (int step = 0; step < kPictureSteps; ++step)
      AddMapSprite(layers_[k], file.c_str(), {step * kPictureStep * kScale, 0}, kScale, false);
    layers_[k]->setPosition(start_x, static_cast<float>(row.layer_y[k]));
  }
  FillHighSky(theme);
}

// Call it after the far layer has been filled, because the haze is measured from the top of that
// layer's first picture. A name too short to carry an extension, or a picture without a size,
// leaves the high sky empty.
void GameBG::FillHighSky(int theme) {
  const auto& row = g_map_theme_data[theme];
  high_sky_->removeAllChildren();
  const auto& far = layers_[0]->getChildren();
  const float far_top =
      static_cast<float>(row.layer_y[0]) + (far.empty() ? 0 : far.front()->getContentSize().height * kScale);
  std::string file(row.layer_png[0]);
  if (file.size() < 4) return;
  // Puts the suffix before a four-character extension: a.png becomes a_sky.png.
  file.insert(file.size() - 4, "_sky");
  auto* sky = PictureOrBlank(file);
  const engine::Size size = sky->getContentSize();
  if (size.width <= 0 || size.height <= 0) return;
  sky->setAnchorPoint({0.5f, 0});
  sky->setPosition(engine::kDesignSize.width / 2, 0);
  // Each axis is scaled on its own, so the picture fills 4000 by 9000 whatever its proportions.
  sky->setScale(kHighSkyWidth / size.width, kHighSkyHeight / size.height);
  high_sky_->addChild(sky);
  // Haze at steps of height, staggered sideways, so that a climb is seen to pass it.
  for (int k = 0;; ++k) {
    // Heights above the far layer's top run 500, 1200, 1900 and so on to 8900, which makes 13
    // pieces.
    const float y = far_top + kHazeFirst + static_cast<float>(k) * kHazeStep;
    if (y >= far_top + kHighSkyHeight) break;
    auto* haze = PictureOrBlank("maps/bg_cloud_02.png");
    haze->setScale(k % 2 ? 9.0f : 12.0f, k % 2 ? 3.0f : 4.0f);
    haze->setPosition(k % 3 == 0 ? 260.0f : (k % 3 == 1 ? 1020.0f : 620.0f), y);
    haze->setOpacity(kHazeOpacity);
    high_sky_->addChild(haze);
  }
}

void GameBG::AddMapSprite(engine::Node* layer, const char* file, const engine::Vec2& pos, const float& scale,
                          bool additive) {
  auto* sprite = PictureOrBlank(file);
  sprite->setScale(scale);
  // Anchored at the bottom left, so that positions one step apart place the pictures edge to edge.
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition(pos);
  if (additive) sprite->setBlendMode(engine::BlendMode::kAdditive);
  layer->addChild(sprite);
}

void GameBG::ChangeMapScroll(int speed) {
  // Without this a second call would add its move to the one still running. The layers keep their
  // positions, so a change of speed does not make them jump.
  for (auto* layer : layers_) layer->stopAllActions();
  speed_ = speed;
  if (speed == 0 && g_gamelayer) g_gamelayer->scroll_.bg_scroll_ = 0;
  if (speed < 1) return;
  const float v = Mirrored() ? static_cast<float>(speed) : -static_cast<float>(speed);
  // At speed 400 the far layer moves 50 pixels per second, the middle one 200, the near one 320,
  // and the fog and floor strip 400.
  for (int k = 0; k < kLayers; ++k)
    layers_[k]->runAction(engine::RepeatForever::create(engine::MoveBy::create(1.0f, {v * kParallax[k], 0})));
}

void GameBG::Update(float /*dt*/) {  // NOLINT(bugprone-virtual-near-miss)
  const float s = bg_scale_;
  for (int k = 0; k < kLayers; ++k) {
    auto* layer = layers_[k];
    const float x = layer->getPositionX();
    const bool floor_strip = k == kTransFloorLayer;
    if (!Mirrored()) {
      // Past -9360 the layer jumps forward by 7800, exactly five pictures, so the same image lands
      // in the same place and the jump is not seen. The floor strip does likewise with five of its
      // own steps of 435.
      if (!floor_strip && x < -3600 * s) layer->setPositionX(x + 3000 * s);
      if (floor_strip && x < -2610 * s) layer->setPositionX(x + 2175 * s);
    } else {
      // The mirrored row moves right, so it is caught near its left end, at -1560, and sent back
      // by six pictures, or six strips for the floor.
      if (!floor_strip && x > -600 * s) layer->setPositionX(x - 3600 * s);
      if (floor_strip && x > -435 * s) layer->setPositionX(x - 2610 * s);
    }
  }
}

void GameBG::ChangeMap(int chapter_or_course, bool transform) {
  theme_ = std::clamp(ThemeFor(chapter_or_course, transform), 0, kMapThemeCount - 1);
  FillPictures(theme_);
}

}  // namespace game
