// The root of what the director shows, and the full-canvas layers that screens are made of.
#pragma once

#include "engine/scene/node.h"

namespace engine {

// The design canvas: every scene and layer is this size unless told otherwise.
inline constexpr Size kDesignSize{1280, 720};

class Scene : public Node {
 public:
  static Scene* create() { return Create<Scene>(); }
  bool init() override;
};

// A node the size of the canvas whose position places its bottom-left corner; it scales about its centre.
class Layer : public Node {
 public:
  static Layer* create() { return Create<Layer>(); }
  bool init() override;
};

// A layer filled with one colour.
class LayerColor : public Layer {
 public:
  static LayerColor* create(const Color4B& color) { return Create<LayerColor>(color); }
  static LayerColor* create(const Color4B& color, float width, float height) {
    return Create<LayerColor>(color, width, height);
  }
  using Layer::init;
  bool init(const Color4B& color) { return init(color, kDesignSize.width, kDesignSize.height); }
  bool init(const Color4B& color, float width, float height);
  void draw(const DrawContext& context) override;
};

}  // namespace engine
