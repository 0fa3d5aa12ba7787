// The painted landscape of the stage map's pages: tiles of 640 by 720 by day and by night, decoded only while they
// stand near the view and only for the look shown, so that the map holds a few tiles in memory rather than all of
// them. The tiles are on-demand sprites of the page layouts; the backdrop only says when each one loads or lets go.
#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "engine/sprite/sprite.h"

namespace game {

class StageMapBackdrop final {
 public:
  // How far beyond the screen's edges a tile still counts as near: one tile, so that a scroll or a slide to the
  // next page finds its pictures ready (pixels of the design screen).
  static constexpr float kMargin = 640;

  // Takes the on-demand tiles under a page's background: those under `night_look` show by night, the others by day.
  void AddPage(engine::Node* background, engine::Node* night_look);
  // No limit on the tiles loaded beside the view.
  static constexpr int kAllNear = 1 << 20;

  // Lets go of every tile but those of the shown look within the margin of a screen `view_width` wide; loads those
  // of them on the screen, and at most `spare_loads` of those beside it, so that a scroll or a slide spreads its
  // decoding over frames.
  void Sync(float view_width, int spare_loads);
  void ReleaseAll();
  int LoadedCount() const;

 private:
  struct Tile {
    engine::Sprite* sprite;  // owned by the page's tree, which lives as long as the map
    engine::Node* night_look;
    bool night;
  };
  // Whether the tile shows its look and stands within `margin` of the screen.
  bool Wanted(const Tile& tile, float view_width, float margin) const;

  std::vector<Tile> tiles_;
};

}  // namespace game
