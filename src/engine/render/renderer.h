// What the scene graph draws with: batches of textured, coloured triangles in design space, and clip rectangles.
//
// The desktop backend draws with the window's renderer; tests use a renderer that only records. Nodes draw in visit
// order, so a backend may merge consecutive triangles of the same texture and blending into one call.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

enum class BlendMode { kNormal, kAdditive };

struct Vertex {
  Vec2 position;  // design space, y up
  Color4B color;  // multiplies the texel; premultiplication is the backend's business
  Vec2 uv;        // 0..1, v down from the image's top
};

// Pixels that the renderer can draw. Made by a renderer and shared by the caches that hold them.
class Texture {
 public:
  Texture(int width, int height) : width_(width), height_(height) {}
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // RGBA pixels, 4 bytes each, rows from the top. Returns null when the backend cannot hold them.
  virtual std::shared_ptr<Texture> CreateTexture(int width, int height, std::span<const uint8_t> rgba) = 0;

  // Starts a frame cleared to `color`.
  virtual void BeginFrame(Color4B color) = 0;
  // A null texture draws flat colour. `indices` index `vertices` in threes.
  virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                             BlendMode blend) = 0;
  // Limits drawing to a design-space rectangle, intersected with the current limit, until the matching PopClip.
  virtual void PushClip(const Rect& rect) = 0;
  virtual void PopClip() = 0;
  // Finishes the frame; returns the number of draw calls it took.
  virtual int EndFrame() = 0;
  // Output pixels per design point, as of the last frame begun; text renders at this density to stay sharp.
  virtual float pixelsPerPoint() const { return 1; }
  // The last finished frame as RGBA rows from the top, with its size; empty when the backend cannot read back.
  virtual std::vector<uint8_t> ReadPixels(int& width, int& height) {
    width = height = 0;
    return {};
  }
};

// Draws nothing and counts what it was asked: a draw call for each change of texture, blending or clip.
class RecordingRenderer final : public Renderer {
 public:
  std::shared_ptr<Texture> CreateTexture(int width, int height, std::span<const uint8_t> rgba) override;
  void BeginFrame(Color4B color) override;
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                     BlendMode blend) override;
  void PushClip(const Rect& rect) override;
  void PopClip() override;
  int EndFrame() override;

  int triangles() const { return triangles_; }
  const std::vector<Rect>& clips() const { return clips_; }

 private:
  int calls_ = 0;
  int triangles_ = 0;
  const Texture* last_texture_ = nullptr;
  BlendMode last_blend_ = BlendMode::kNormal;
  bool batch_open_ = false;
  std::vector<Rect> clips_;
};

}  // namespace engine
