/*
 * Draws one sprite frame as a quad, placed where the trimmed rectangle sat in the full picture.
 * Frames arrive by name, by pointer or from an on-demand file, and all these routes end in the
 * setSpriteFrame() that takes a pointer, which also sets the content size. An on-demand sprite
 * without a frame draws nothing until loadPicture() succeeds.
 */
#include "engine/sprite/sprite.h"

#include "engine/render/glow_pass.h"
#include "engine/render/quad.h"
#include "engine/sprite/texture_cache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite* Sprite::createWithSpriteFrameName(std::string_view name) {
  auto frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  return frame ? createWithSpriteFrame(std::move(frame)) : nullptr;
}

Sprite* Sprite::createWithSpriteFrame(std::shared_ptr<const SpriteFrame> frame) {
  auto* sprite = Create<Sprite>();
  // A null frame makes the init fail, and the caller then gets null rather than an empty sprite.
  if (sprite && !sprite->initWithSpriteFrame(std::move(frame))) return nullptr;
  return sprite;
}

bool Sprite::init() { return true; }

bool Sprite::init(std::string_view file) {
  auto frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(file);
  return frame && initWithSpriteFrame(std::move(frame));
}

bool Sprite::initWithSpriteFrame(std::shared_ptr<const SpriteFrame> frame) {
  if (!frame) return false;
  setSpriteFrame(std::move(frame));
  return true;
}

void Sprite::setSpriteFrame(std::shared_ptr<const SpriteFrame> frame) {
  frame_ = std::move(frame);
  // The size follows each new frame, so a size set by hand is lost here. A null frame keeps the
  // old size.
  if (frame_) setContentSize(frame_->original_size);
}

void Sprite::setSpriteFrame(std::string_view name) {
  // An unknown name leaves the current picture in place.
  if (auto frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) setSpriteFrame(std::move(frame));
}

bool Sprite::loadPicture() {
  // A frame that is already there counts as loaded, whatever its source. With neither a frame nor
  // a file name the result is false.
  if (frame_ || on_demand_.empty()) return frame_ != nullptr;
  // Kept out of the frame cache, so that letting go of the frame lets go of the texture.
  auto texture = TextureCache::getInstance()->addImage(on_demand_);
  if (!texture) return false;
  setSpriteFrame(WholeTextureFrame(std::move(texture)));
  return true;
}

void Sprite::releasePicture() {
  if (!frame_ || on_demand_.empty()) return;
  // The frame must go first: it shares ownership of the texture, and the cache drops a texture
  // only when no one else holds it.
  frame_.reset();
  TextureCache::getInstance()->removeTextureIfUnused(on_demand_);
}

void AppendQuad(const SpriteFrame& frame, const Rect& at, const AffineTransform& transform, Color4B color,
                std::vector<Vertex>& vertices, std::vector<int>& indices, bool flip_x, bool flip_y) {
  if (!frame.texture) return;
  const float tw = static_cast<float>(frame.texture->width()), th = static_cast<float>(frame.texture->height());
  float u0 = frame.rect.getMinX() / tw, u1 = frame.rect.getMaxX() / tw;
  float v0 = frame.rect.getMinY() / th, v1 = frame.rect.getMaxY() / th;  // v0 is the top
  // Swapped edges give a negative extent: 0.25 to 0.5 becomes a start of 0.5 and a width of -0.25,
  // which mirrors the picture.
  if (flip_x) std::swap(u0, u1);
  if (flip_y) std::swap(v0, v1);
  AppendRect(at, {u0, v0, u1 - u0, v1 - v0}, transform, color, vertices, indices);
}

void Sprite::draw(const DrawContext& context) {
  if (!frame_ || !frame_->texture || context.opacity == 0) return;
  // The trimmed rectangle inside the full picture, in node space (y up).
  const Size full = frame_->original_size;
  float x = frame_->trim_offset.x;
  // Flipping swaps the trimmed margins too. In a picture 100 wide, a 60 wide rectangle at 10 moves
  // to 100 - 10 - 60 = 30.
  if (flipped_x_) x = full.width - x - frame_->rect.size.width;
  // The trim is measured from the top: with a height of 50, a trim of 5 and a rectangle 30 high,
  // the quad starts 15 above the bottom.
  float y = full.height - frame_->trim_offset.y - frame_->rect.size.height;
  if (flipped_y_) y = full.height - y - frame_->rect.size.height;
  const Rect at{x, y, frame_->rect.size.width, frame_->rect.size.height};
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  const Color4B color{context.color.r, context.color.g, context.color.b, context.opacity};
  AppendQuad(*frame_, at, context.transform, color, vertices, indices, flipped_x_, flipped_y_);
  DrawOrHold(context, frame_->texture.get(), vertices, indices, blend_);
}

}  // namespace engine
