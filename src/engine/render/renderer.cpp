/*
 * Keeps tallies in place of drawing. A call is counted when its batch opens, so `EndFrame` has
 * nothing left to flush.
 */
#include "engine/render/renderer.h"

namespace engine {

std::shared_ptr<Texture> RecordingRenderer::CreateTexture(int width, int height, std::span<const uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return nullptr;
  return std::make_shared<Texture>(width, height);
}

void RecordingRenderer::BeginFrame(Color4B) {
  calls_ = triangles_ = 0;
  // Makes the first draw count even if it matches the last one of the previous frame.
  batch_open_ = false;
  clips_.clear();
}

void RecordingRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex>, std::span<const int> indices,
                                      BlendMode blend) {
  if (indices.empty()) return;
  if (!batch_open_ || texture != last_texture_ || blend != last_blend_) ++calls_;
  batch_open_ = true;
  last_texture_ = texture;
  last_blend_ = blend;
  triangles_ += static_cast<int>(indices.size() / 3);
}

void RecordingRenderer::PushClip(const Rect& rect) {
  // Each entry is already cut by those below it, so the last one is the whole limit and popping it
  // restores the one before.
  clips_.push_back(clips_.empty() ? rect : clips_.back().intersection(rect));
  batch_open_ = false;
}

void RecordingRenderer::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  batch_open_ = false;
}

int RecordingRenderer::EndFrame() { return calls_; }

}  // namespace engine
