// A picture on screen: one sprite frame drawn as a quad the size of the frame's full picture.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/sprite/sprite_frame.h"

namespace engine {

class Sprite : public Node {
 public:
  static Sprite* create() { return Create<Sprite>(); }
  // A picture file of the package.
  static Sprite* create(std::string_view file) { return Create<Sprite>(file); }
  static Sprite* createWithSpriteFrameName(std::string_view name);
  static Sprite* createWithSpriteFrame(std::shared_ptr<const SpriteFrame> frame);

  Sprite();
  bool init() override;
  // False when the file is missing; the fault is reported.
  bool init(std::string_view file);
  bool initWithSpriteFrame(std::shared_ptr<const SpriteFrame> frame);

  void setSpriteFrame(std::shared_ptr<const SpriteFrame> frame);
  void setSpriteFrame(std::string_view name);
  // A picture file that the sprite draws only while it is loaded: loadPicture() decodes it and releasePicture() lets
  // go of it (and of its texture, if no other sprite shows it), so that a big backdrop holds memory only near the view.
  void setPictureOnDemand(std::string_view file) { on_demand_ = file; }
  const std::string& pictureOnDemand() const { return on_demand_; }
  // False when the picture is missing; the fault is reported.
  bool loadPicture();
  void releasePicture();
  const std::shared_ptr<const SpriteFrame>& getSpriteFrame() const { return frame_; }
  void setFlippedX(bool flipped) { flipped_x_ = flipped; }
  void setFlippedY(bool flipped) { flipped_y_ = flipped; }
  bool isFlippedX() const { return flipped_x_; }
  bool isFlippedY() const { return flipped_y_; }
  void setBlendMode(BlendMode blend) { blend_ = blend; }
  BlendMode getBlendMode() const { return blend_; }

  void draw(const DrawContext& context) override;

 private:
  std::shared_ptr<const SpriteFrame> frame_;
  std::string on_demand_;
  bool flipped_x_ = false;
  bool flipped_y_ = false;
  BlendMode blend_ = BlendMode::kNormal;
};

// Appends the quad of `frame`'s rectangle placed at `at` (bottom-left, in the node's space) to a batch.
void AppendQuad(const SpriteFrame& frame, const Rect& at, const AffineTransform& transform, Color4B color,
                std::vector<Vertex>& vertices, std::vector<int>& indices, bool flip_x = false, bool flip_y = false);

}  // namespace engine
