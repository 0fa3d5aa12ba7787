/*
 * Gives scenes and layers the canvas size and a centred anchor, and splits a fill colour into node
 * colour and opacity, which drawing reads back from the context, not from the node.
 */
#include "engine/scene/scene.h"

#include "engine/render/quad.h"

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
  // Has to come first: it sets the canvas size, which the next line replaces.
  setContentSize({width, height});
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  return true;
}

void LayerColor::draw(const DrawContext& context) {
  const Size& size = getContentSize();
  const Color4B color{context.color.r, context.color.g, context.color.b, context.opacity};
  DrawRect(context.renderer, nullptr, Rect{0, 0, size.width, size.height}, context.transform, color);
}

}  // namespace engine
