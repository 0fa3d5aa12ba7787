// Node helpers of the run.
#pragma once

#include <string_view>

#include "engine/sprite/sprite.h"

namespace game {

// A sprite of the picture, or an empty one when the package lacks it (the lack is reported as a content fault), so
// that the run's scenery and marks never need checking.
inline engine::Sprite* PictureOrBlank(std::string_view file) {
  if (auto* sprite = engine::Sprite::create(file)) return sprite;
  return engine::Sprite::create();
}

}  // namespace game
