// The renderer that draws on screen, into a hidden window or into memory, with SDL's 2D renderer.
//
// The 1280 by 720 design space (y up) is stretched onto the whole output, aspect not kept. A frame is drawn into a
// texture of the output's size, then copied to the window, so the last frame can be read back at any time for a
// screenshot. Consecutive triangles of the same texture and blending go out as one SDL_RenderGeometry call; a change
// of texture, blending or clip starts a new one. SDL's software renderer warps large textured triangles, so there a
// batch's rectangles go out as copies and its other triangles are cut smaller; it still counts as one draw call.
//
// Pictures arrive with straight (not premultiplied) alpha and stay so: normal blending is "source over", additive
// adds the source weighted by its alpha. Fully transparent texels take their neighbours' colour on upload, so that
// linear filtering does not darken the edges of a picture.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace engine {

class SdlRenderer final : public Renderer {
 public:
  // Draws on a visible window, hardware-accelerated where possible, waiting for the screen's refresh. Null (with SDL's
  // error in the log) when no renderer can be made.
  static std::unique_ptr<SdlRenderer> Create(SDL_Window* window);
  // Draws in software into a window that nobody sees (SDL_VIDEODRIVER=offscreen), as fast as it can; frames are never
  // shown, only read back.
  static std::unique_ptr<SdlRenderer> CreateOffscreen(SDL_Window* window);
  // Draws in software into `width` by `height` pixels of memory, with no window and no video driver at all.
  static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);

  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  std::shared_ptr<Texture> CreateTexture(int width, int height, std::span<const uint8_t> rgba) override;
  void BeginFrame(Color4B color) override;
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                     BlendMode blend) override;
  void PushClip(const Rect& rect) override;
  void PopClip() override;
  int EndFrame() override;
  // Carries out the drawing queued so far. A window's frame is carried out when it is shown; an offscreen one's only
  // when SDL next needs it (a read-back, the next frame, a texture going away), unless this is called.
  void FinishDrawing();
  std::vector<uint8_t> ReadPixels(int& width, int& height) override;
  float pixelsPerPoint() const override { return std::max(scale_x_, scale_y_); }

  // The output in pixels, as of the last frame begun.
  int outputWidth() const { return output_w_; }
  int outputHeight() const { return output_h_; }
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  struct Shared;
  SdlRenderer(SDL_Renderer* renderer, bool present, SDL_Surface* surface);
  void Flush();
  // Draws the batch with `texture` (null for flat colour) around the faults of SDL's software renderer.
  void DrawInSoftware(SDL_Texture* texture);
  void ApplyClip();
  Vec2 ToPixels(Vec2 design) const;

  SDL_Renderer* renderer_;
  bool present_;           // copy each frame to the window and show it
  bool software_ = false;  // SDL draws in software
  SDL_Surface* surface_;   // the memory drawn into when there is no window; owned
  // Lets textures that outlive the renderer know that SDL has already freed them.
  std::shared_ptr<Shared> shared_;
  SDL_Texture* frame_ = nullptr;  // what frames are drawn into; null when the renderer has no render targets
  int output_w_ = 0;
  int output_h_ = 0;
  float scale_x_ = 1;
  float scale_y_ = 1;
  bool have_frame_ = false;

  // The batch being gathered.
  const Texture* batch_texture_ = nullptr;
  BlendMode batch_blend_ = BlendMode::kNormal;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<SDL_Vertex> cut_;  // in software: triangles cut small, ready to go out
  int calls_ = 0;

  std::vector<Rect> clips_;  // design space, each already intersected with the one below
};

// Writes RGBA rows from the top as a PNG file, making its folder; false (with a warning) when it cannot.
bool SavePng(const std::vector<uint8_t>& rgba, int width, int height, const std::filesystem::path& path);

}  // namespace engine
