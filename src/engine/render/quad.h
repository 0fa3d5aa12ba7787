// Rectangles as two triangles, the shape nearly everything on screen is drawn with.
#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace engine {

// Appends the rectangle `at` (node space, y up) showing the texture's `uv` rectangle (0..1, v down from the top, so
// `uv`'s origin is its top-left) to a batch, through `transform`.
inline void AppendRect(const Rect& at, const Rect& uv, const AffineTransform& transform, Color4B color,
                       std::vector<Vertex>& vertices, std::vector<int>& indices) {
  const int base = static_cast<int>(vertices.size());
  const float u0 = uv.getMinX(), u1 = uv.getMaxX(), v_top = uv.getMinY(), v_bottom = uv.getMaxY();
  vertices.push_back({transform.Apply(Vec2{at.getMinX(), at.getMinY()}), color, {u0, v_bottom}});
  vertices.push_back({transform.Apply(Vec2{at.getMaxX(), at.getMinY()}), color, {u1, v_bottom}});
  vertices.push_back({transform.Apply(Vec2{at.getMaxX(), at.getMaxY()}), color, {u1, v_top}});
  vertices.push_back({transform.Apply(Vec2{at.getMinX(), at.getMaxY()}), color, {u0, v_top}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

// The whole texture on `at`, drawn at once.
inline void DrawRect(Renderer& renderer, const Texture* texture, const Rect& at, const AffineTransform& transform,
                     Color4B color, BlendMode blend = BlendMode::kNormal) {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  AppendRect(at, {0, 0, 1, 1}, transform, color, vertices, indices);
  renderer.DrawTriangles(texture, vertices, indices, blend);
}

}  // namespace engine
