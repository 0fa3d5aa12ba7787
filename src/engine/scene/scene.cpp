#include "engine/scene/scene.h"

#include <array>

#include "engine/render/renderer.h"

namespace engine {

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(kDesignSize);
  return true;
}

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(kDesignSize);
  return true;
}

bool LayerColor::init(const Color4B& color, float width, float height) {
  if (!Layer::init()) return false;
  setContentSize({width, height});
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  return true;
}

void LayerColor::draw(const DrawContext& context) {
  const Size& size = getContentSize();
  const Color4B color{context.color.r, context.color.g, context.color.b, context.opacity};
  const std::array<Vertex, 4> quad = {{
      {context.transform.Apply(Vec2{0, 0}), color, {0, 1}},
      {context.transform.Apply(Vec2{size.width, 0}), color, {1, 1}},
      {context.transform.Apply(Vec2{size.width, size.height}), color, {1, 0}},
      {context.transform.Apply(Vec2{0, size.height}), color, {0, 0}},
  }};
  static constexpr std::array<int, 6> kIndices = {0, 1, 2, 0, 2, 3};
  context.renderer.DrawTriangles(nullptr, quad, kIndices, BlendMode::kNormal);
}

}  // namespace engine
