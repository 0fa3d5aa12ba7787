/*
 * Gathers additive triangles by texture, to be drawn later with one call for each. Vertices are
 * copied, but a texture is kept as a bare pointer, so it must stay alive until `Release`.
 */
#include "engine/render/glow_pass.h"

#include <algorithm>

namespace engine {

void GlowPass::Add(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (indices.empty() || vertices.empty()) return;
  // Light adds up the same in any order, so each texture gathers into one batch.
  auto found = std::find_if(held_.begin(), held_.end(), [&](const Batch& batch) { return batch.texture == texture; });
  if (found == held_.end()) found = held_.insert(held_.end(), {texture, {}, {}});
  Batch& batch = *found;
  const int base = static_cast<int>(batch.vertices.size());
  const int count = static_cast<int>(vertices.size());
  batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
  // Indices move past what the batch already holds: after 6 vertices, 0 1 2 becomes 6 7 8. A
  // triangle with an index out of range is dropped whole, and one or two left over at the end are
  // ignored.
  for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    batch.indices.insert(batch.indices.end(), {base + a, base + b, base + c});
  }
}

void GlowPass::Release(Renderer& renderer) {
  for (const Batch& batch : held_) {
    renderer.DrawTriangles(batch.texture, batch.vertices, batch.indices, BlendMode::kAdditive);
  }
  held_.clear();
}

void DrawOrHold(const DrawContext& context, const Texture* texture, std::span<const Vertex> vertices,
                std::span<const int> indices, BlendMode blend) {
  // Without a pass, additive triangles are drawn in place like the rest.
  if (blend == BlendMode::kAdditive && context.glows) return context.glows->Add(texture, vertices, indices);
  context.renderer.DrawTriangles(texture, vertices, indices, blend);
}

}  // namespace engine
