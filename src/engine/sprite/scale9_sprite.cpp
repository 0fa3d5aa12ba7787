/*
 * Fills a node of whatever size with one sprite frame by cutting both axes into three spans and
 * pairing the rows with the columns. Each draw works the cuts out afresh from the frame, the
 * insets and the content size, so a change to one of them shows at the next draw. The pieces that
 * have an area are gathered into shared vertex and index lists and passed on in a single call.
 */
#include "engine/sprite/scale9_sprite.h"

#include <array>
#include <vector>

#include "engine/render/glow_pass.h"
#include "engine/render/quad.h"

namespace engine {

namespace {

// Where a side's three pieces start and end: in the picture (`from`, pixels) and in the node (`to`, points).
struct Cuts {
  std::array<float, 4> from;
  std::array<float, 4> to;
};

// Cuts one side of `length` pixels, with caps `low` and `high`, to fill `span` points.
Cuts Cut(float length, float low, float high, float span) {
  // The low cap is clamped first and the high cap gets what is left, so the cuts never run
  // backwards. A length of 30 with caps 40 and 5 gives 30 and 0.
  low = std::clamp(low, 0.0f, length);
  high = std::clamp(high, 0.0f, length - low);
  const float caps = low + high;
  // Caps of 20 and 30 in a span of 25 give a shrink of 0.5: the low cap ends at 10 and the high
  // cap starts at 25 - 15 = 10, which leaves the middle empty.
  const float shrink = caps > span && caps > 0 ? span / caps : 1.0f;
  return {{0, low, length - high, length}, {0, low * shrink, span - high * shrink, span}};
}

}  // namespace

Scale9Sprite::Scale9Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Scale9Sprite* Scale9Sprite::create(std::string_view frame, const Rect& cap_insets) {
  auto found = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
  return found ? createWithSpriteFrame(std::move(found), cap_insets) : nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(std::shared_ptr<const SpriteFrame> frame, const Rect& cap_insets) {
  return Create<Scale9Sprite>(std::move(frame), cap_insets);
}

bool Scale9Sprite::init(std::shared_ptr<const SpriteFrame> frame, const Rect& cap_insets) {
  if (!frame) return false;
  cap_insets_ = cap_insets;
  setSpriteFrame(std::move(frame));
  return true;
}

// A null frame is accepted: the content size stays and draw() skips the node.
void Scale9Sprite::setSpriteFrame(std::shared_ptr<const SpriteFrame> frame) {
  frame_ = std::move(frame);
  if (frame_ && getContentSize() == Size{}) setContentSize(frame_->original_size);
}

void Scale9Sprite::draw(const DrawContext& context) {
  if (!frame_ || !frame_->texture || context.opacity == 0) return;
  const Size size = getContentSize();
  if (size.width <= 0 || size.height <= 0) return;
  // The cuts are made in the frame's own rectangle; insets are given in the full picture, which trimming may have
  // cropped.
  const Rect& rect = frame_->rect;
  // A copy, so that the default thirds follow the current frame while getCapInsets() still returns
  // what was set.
  Rect insets = cap_insets_;
  if (insets.size.width <= 0 || insets.size.height <= 0) {
    const Size full = frame_->original_size;
    insets = {full.width / 3, full.height / 3, full.width / 3, full.height / 3};
  }
  // With insets from 10 to 30 across, a trim of 4 and a rectangle 40 wide, left is 6 and right is
  // 40 - 26 = 14. A cap that was trimmed away comes out negative here, and Cut() raises it to
  // zero.
  const float left = insets.getMinX() - frame_->trim_offset.x;
  const float top = insets.getMinY() - frame_->trim_offset.y;
  const float right = rect.size.width - (insets.getMaxX() - frame_->trim_offset.x);
  const float bottom = rect.size.height - (insets.getMaxY() - frame_->trim_offset.y);
  const Cuts columns = Cut(rect.size.width, left, right, size.width);
  const Cuts rows = Cut(rect.size.height, top, bottom, size.height);  // from the top

  const float tw = static_cast<float>(frame_->texture->width()), th = static_cast<float>(frame_->texture->height());
  const Color4B color{context.color.r, context.color.g, context.color.b, context.opacity};
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  for (int row = 0; row < 3; ++row) {
    // Rows count down from the top but node space has y up. In a height of 100 with a top cap of
    // 20, row 0 covers y from 80 to 100.
    const float to_top = size.height - rows.to[row], to_bottom = size.height - rows.to[row + 1];
    // A row without height, on screen or in the picture, adds no quads; columns are treated the
    // same way below.
    if (to_top - to_bottom <= 0 || rows.from[row + 1] - rows.from[row] <= 0) continue;
    for (int column = 0; column < 3; ++column) {
      const float to_left = columns.to[column], to_right = columns.to[column + 1];
      if (to_right - to_left <= 0 || columns.from[column + 1] - columns.from[column] <= 0) continue;
      const Rect uv{(rect.getMinX() + columns.from[column]) / tw, (rect.getMinY() + rows.from[row]) / th,
                    (columns.from[column + 1] - columns.from[column]) / tw, (rows.from[row + 1] - rows.from[row]) / th};
      AppendRect({to_left, to_bottom, to_right - to_left, to_top - to_bottom}, uv, context.transform, color, vertices,
                 indices);
    }
  }
  DrawOrHold(context, frame_->texture.get(), vertices, indices, blend_);
}

}  // namespace engine
