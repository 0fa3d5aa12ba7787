/*
 * Keeps a flat list of on-demand sprites and loads or releases their pictures by where they now
 * stand on the screen. AddPage fills the list, and Sync judges each tile afresh through Wanted.
 * What is loaded is not recorded apart: a sprite with a frame counts as loaded. The list holds
 * plain pointers, so the page trees must outlive its use.
 */
#include "game/stages/stage_map_backdrop.h"

namespace game {

void StageMapBackdrop::AddPage(engine::Node* background, engine::Node* night_look) {
  if (!background) return;
  auto take = [this, night_look](engine::Node* holder, bool night) {
    if (!holder) return;
    // Only direct children are taken, so tiles nested under the night look are not listed as day
    // tiles as well.
    for (const auto& child : holder->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
      if (sprite && !sprite->pictureOnDemand().empty()) tiles_.push_back({sprite, night_look, night});
    }
  };
  take(background, false);
  take(night_look, true);
}

bool StageMapBackdrop::Wanted(const Tile& tile, float view_width, float margin) const {
  // The night look covers the day's tiles whole.
  const bool night_shown = tile.night_look && tile.night_look->isVisibleOnScreen();
  if (tile.night != night_shown) return false;
  if (!tile.sprite->isVisibleOnScreen()) return false;
  const engine::Size size = tile.sprite->getContentSize();
  const float left = tile.sprite->convertToWorldSpace({0, 0}).x;
  const float right = tile.sprite->convertToWorldSpace({size.width, 0}).x;
  // Touching the limit does not count: with a margin of 640, a tile whose right edge is at -640 is
  // out and one at -639 is in.
  return right > -margin && left < view_width + margin;
}

void StageMapBackdrop::Sync(float view_width, int spare_loads) {
  // Letting go first keeps the peak at what is kept plus what comes in.
  for (const Tile& tile : tiles_)
    if (!Wanted(tile, view_width, kMargin)) tile.sprite->releasePicture();
  for (const Tile& tile : tiles_) {
    if (tile.sprite->getSpriteFrame() || !Wanted(tile, view_width, kMargin)) continue;
    // Tiles on the screen load regardless of the allowance. With spare_loads 1, two missing tiles
    // in view and three beside it, this call loads three and leaves two for later calls.
    if (Wanted(tile, view_width, 0)) {
      tile.sprite->loadPicture();
    } else if (spare_loads > 0) {
      tile.sprite->loadPicture();
      --spare_loads;
    }
  }
}

void StageMapBackdrop::ReleaseAll() {
  for (const Tile& tile : tiles_) tile.sprite->releasePicture();
}

int StageMapBackdrop::LoadedCount() const {
  int loaded = 0;
  for (const Tile& tile : tiles_)
    if (tile.sprite->getSpriteFrame()) ++loaded;
  return loaded;
}

}  // namespace game
