// A picture cut into nine pieces by its cap insets, so that it stretches to any size: the corners keep their size,
// the edges stretch along their length and the centre both ways.
//
// The cap insets are the centre rectangle in the picture's pixels, from its top-left. Empty insets cut the picture in
// thirds. The content size (the preferred size) starts as the picture's; when it is smaller than the two caps of a side
// together, those caps shrink in proportion and the centre vanishes. All nine pieces go out as one batch.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/sprite/sprite_frame.h"

namespace engine {

class Scale9Sprite final : public Node {
 public:
  static Scale9Sprite* create() { return Create<Scale9Sprite>(); }
  // A sprite frame or picture file, as Sprite takes it; null (reported) when there is no such picture.
  static Scale9Sprite* create(std::string_view frame, const Rect& cap_insets = {});
  static Scale9Sprite* createWithSpriteFrame(std::shared_ptr<const SpriteFrame> frame, const Rect& cap_insets = {});

  Scale9Sprite();
  using Node::init;
  bool init(std::shared_ptr<const SpriteFrame> frame, const Rect& cap_insets);

  // Keeps the content size unless none was set yet.
  void setSpriteFrame(std::shared_ptr<const SpriteFrame> frame);
  const std::shared_ptr<const SpriteFrame>& getSpriteFrame() const { return frame_; }
  void setCapInsets(const Rect& cap_insets) { cap_insets_ = cap_insets; }
  const Rect& getCapInsets() const { return cap_insets_; }
  void setPreferredSize(const Size& size) { setContentSize(size); }
  const Size& getPreferredSize() const { return getContentSize(); }
  // The picture's own size.
  Size getOriginalSize() const { return frame_ ? frame_->original_size : Size{}; }
  void setBlendMode(BlendMode blend) { blend_ = blend; }

  void draw(const DrawContext& context) override;

 private:
  std::shared_ptr<const SpriteFrame> frame_;
  Rect cap_insets_;
  BlendMode blend_ = BlendMode::kNormal;
};

}  // namespace engine
