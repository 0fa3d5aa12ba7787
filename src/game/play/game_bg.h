// The scenery behind a run: a tinted sky, three picture layers scrolling at different speeds, a drifting cloud, a
// fog band and the floor strip of the transformation bonus game. Its look is a row of the map theme table. Above the
// layers stands the theme's high sky, a picture named after the far layer's with "_sky", which a climbing run, whose
// camera carries the layers below the screen, sees instead of the bare tint.
#pragma once

#include <array>

#include "engine/scene/node.h"

namespace game {

class GameBG final : public engine::Node {
 public:
  static constexpr float kScale = 2.6f;  // of every picture, and the unit of every picture step
  static constexpr int kLayers = 5;      // far, middle, near, fog band, transformation floor
  static constexpr int kFogLayer = 3;
  static constexpr int kTransFloorLayer = 4;

  static GameBG* create() { return engine::Create<GameBG>(); }
  bool init() override;

  // Wraps the layers that have scrolled a whole step out of sight; every 0.1 s.
  void Update(float dt);  // NOLINT(bugprone-virtual-near-miss): a timer's callback, not the per-step update
  // Pixels per second leftwards; 0 also zeroes the play layer's applied speed, below 1 stands still.
  void ChangeMapScroll(int speed);
  // Rebuilds the three picture layers from another theme; `transform` takes the bonus game's row.
  void ChangeMap(int chapter_or_course, bool transform);
  void AddMapSprite(engine::Node* layer, const char* file, const engine::Vec2& pos, const float& scale, bool additive);

  // The theme row of the current run at start, and for ChangeMap's argument.
  static int ThemeAtStart();
  static int ThemeFor(int chapter_or_course, bool transform);

  engine::Node* layer(int k) const { return layers_[k]; }
  engine::Node* high_sky() const { return high_sky_; }
  int theme() const { return theme_; }
  int speed() const { return speed_; }

 private:
  void FillPictures(int theme);
  void FillHighSky(int theme);

  float bg_scale_ = kScale;
  std::array<engine::Node*, kLayers> layers_{};
  engine::Node* high_sky_ = nullptr;
  int theme_ = 0;
  int speed_ = 0;
};

}  // namespace game
