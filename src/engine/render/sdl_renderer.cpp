#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "engine/base/log.h"
#include "engine/scene/scene.h"

namespace engine {

// Lives as long as the renderer; textures watch it.
struct SdlRenderer::Shared {};

namespace {

// A picture held by SDL. SDL frees every texture with its renderer, so one that outlives the renderer lets go.
class SdlTexture final : public Texture {
 public:
  SdlTexture(int width, int height, SDL_Texture* texture, std::weak_ptr<const void> owner, const void* renderer)
      : Texture(width, height), texture_(texture), owner_(std::move(owner)), renderer_(renderer) {}
  ~SdlTexture() override {
    if (!owner_.expired()) SDL_DestroyTexture(texture_);
  }
  // The SDL texture, if `renderer` made it and still lives.
  SDL_Texture* sdlFor(const void* renderer) const {
    return renderer == renderer_ && !owner_.expired() ? texture_ : nullptr;
  }

 private:
  SDL_Texture* texture_;
  std::weak_ptr<const void> owner_;
  const void* renderer_;
};

SDL_BlendMode ToSdl(BlendMode blend) { return blend == BlendMode::kAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// Gives each fully transparent texel the mean colour of its visible neighbours, alpha kept at 0.
std::vector<uint8_t> BleedEdges(int width, int height, std::span<const uint8_t> rgba) {
  std::vector<uint8_t> out(rgba.begin(), rgba.begin() + static_cast<ptrdiff_t>(width) * height * 4);
  auto at = [&](int x, int y) { return (static_cast<size_t>(y) * width + x) * 4; };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (rgba[at(x, y) + 3] != 0) continue;
      int sum[3] = {0, 0, 0}, count = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height || rgba[at(nx, ny) + 3] == 0) continue;
          for (int c = 0; c < 3; ++c) sum[c] += rgba[at(nx, ny) + c];
          ++count;
        }
      }
      if (count == 0) continue;
      for (int c = 0; c < 3; ++c) out[at(x, y) + c] = static_cast<uint8_t>(sum[c] / count);
    }
  }
  return out;
}

// SDL's software renderer maps textures of one or two texels a side wrongly onto triangles; repeating each texel
// gives it enough to work with, and leaves coordinates from 0 to 1 where they were.
constexpr int kSoftwareMinimumSide = 4;

std::vector<uint8_t> Enlarge(int width, int height, int factor, const std::vector<uint8_t>& rgba) {
  const int w = width * factor, h = height * factor;
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::memcpy(&out[(static_cast<size_t>(y) * w + x) * 4],
                  &rgba[(static_cast<size_t>(y / factor) * width + x / factor) * 4], 4);
    }
  }
  return out;
}

// SDL's renderer for `window` with these flags, falling back to software; null when none can be made.
SDL_Renderer* MakeRenderer(SDL_Window* window, Uint32 flags) {
  if (!window) return nullptr;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (!renderer && !(flags & SDL_RENDERER_SOFTWARE)) {
    Log("no accelerated renderer ({}); drawing in software", SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) Warn(fmt::format("cannot draw: {}", SDL_GetError()));
  return renderer;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Window* window) {
  SDL_Renderer* renderer = MakeRenderer(window, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) return nullptr;
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, true, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(SDL_Window* window) {
  SDL_Renderer* renderer = MakeRenderer(window, SDL_RENDERER_SOFTWARE);
  if (!renderer) return nullptr;
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, false, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Warn(fmt::format("cannot draw off screen: {}", SDL_GetError()));
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, false, surface));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool present, SDL_Surface* surface)
    : renderer_(renderer), present_(present), surface_(surface), shared_(std::make_shared<Shared>()) {}

SdlRenderer::~SdlRenderer() {
  shared_.reset();  // textures still held elsewhere now know that SDL frees them below
  if (frame_) SDL_DestroyTexture(frame_);
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(int width, int height, std::span<const uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return nullptr;
  std::vector<uint8_t> pixels = BleedEdges(width, height, rgba);
  int factor = 1;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    while (std::min(width, height) * factor < kSoftwareMinimumSide) ++factor;
  }
  if (factor > 1) pixels = Enlarge(width, height, factor, pixels);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width * factor, height * factor);
  if (!texture) {
    Log("cannot make a {}x{} texture: {}", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(texture, nullptr, pixels.data(), width * factor * 4);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return std::make_shared<SdlTexture>(width, height, texture, std::weak_ptr<const void>(shared_), this);
}

void SdlRenderer::BeginFrame(Color4B color) {
  int w = 0, h = 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (!frame_ || w != output_w_ || h != output_h_) {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    if (SDL_RenderTargetSupported(renderer_)) {
      frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, std::max(w, 1),
                                 std::max(h, 1));
    }
    output_w_ = w;
    output_h_ = h;
  }
  if (frame_) SDL_SetRenderTarget(renderer_, frame_);
  scale_x_ = static_cast<float>(output_w_) / kDesignSize.width;
  scale_y_ = static_cast<float>(output_h_) / kDesignSize.height;
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
  vertices_.clear();
  indices_.clear();
  batch_texture_ = nullptr;
  calls_ = 0;
}

Vec2 SdlRenderer::ToPixels(Vec2 design) const {
  return {design.x * scale_x_, (kDesignSize.height - design.y) * scale_y_};
}

void SdlRenderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                                BlendMode blend) {
  if (indices.empty() || vertices.empty()) return;
  if (!clips_.empty() && (clips_.back().size.width <= 0 || clips_.back().size.height <= 0)) return;
  if (!indices_.empty() && (texture != batch_texture_ || blend != batch_blend_)) Flush();
  batch_texture_ = texture;
  batch_blend_ = blend;
  const int base = static_cast<int>(vertices_.size());
  for (const Vertex& v : vertices) {
    const Vec2 p = ToPixels(v.position);
    vertices_.push_back({{p.x, p.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
  }
  const int count = static_cast<int>(vertices.size());
  for (int i : indices) {
    if (i >= 0 && i < count) indices_.push_back(base + i);
  }
  indices_.resize(indices_.size() / 3 * 3);
}

void SdlRenderer::Flush() {
  if (indices_.empty()) return;
  SDL_Texture* texture = nullptr;
  if (batch_texture_) {
    const auto* own = dynamic_cast<const SdlTexture*>(batch_texture_);
    texture = own ? own->sdlFor(this) : nullptr;
    if (!texture) {
      // Made by another renderer: nothing to draw it with.
      vertices_.clear();
      indices_.clear();
      return;
    }
    SDL_SetTextureBlendMode(texture, ToSdl(batch_blend_));
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(batch_blend_));
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++calls_;
  vertices_.clear();
  indices_.clear();
}

void SdlRenderer::ApplyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // The pixels whose centres the rectangle covers.
  const Rect& r = clips_.back();
  const Vec2 top_left = ToPixels({r.getMinX(), r.getMaxY()}), bottom_right = ToPixels({r.getMaxX(), r.getMinY()});
  const int x0 = static_cast<int>(std::lround(top_left.x)), y0 = static_cast<int>(std::lround(top_left.y));
  const int x1 = static_cast<int>(std::lround(bottom_right.x)), y1 = static_cast<int>(std::lround(bottom_right.y));
  const SDL_Rect pixels{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(renderer_, &pixels);
}

void SdlRenderer::PushClip(const Rect& rect) {
  Flush();
  clips_.push_back(clips_.empty() ? rect : clips_.back().intersection(rect));
  ApplyClip();
}

void SdlRenderer::PopClip() {
  Flush();
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

int SdlRenderer::EndFrame() {
  Flush();
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  have_frame_ = true;
  if (present_) {
    if (frame_) {
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
  }
  return calls_;
}

std::vector<uint8_t> SdlRenderer::ReadPixels(int& width, int& height) {
  width = height = 0;
  if (!have_frame_ || output_w_ <= 0 || output_h_ <= 0) return {};
  // Without render targets the frame is only in the window, and only until it is shown.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (frame_) SDL_SetRenderTarget(renderer_, frame_);
  std::vector<uint8_t> rgba(static_cast<size_t>(output_w_) * output_h_ * 4);
  const int failed = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), output_w_ * 4);
  SDL_SetRenderTarget(renderer_, previous);
  if (failed != 0) {
    Log("cannot read the frame back: {}", SDL_GetError());
    return {};
  }
  width = output_w_;
  height = output_h_;
  return rgba;
}

bool SavePng(const std::vector<uint8_t>& rgba, int width, int height, const std::filesystem::path& path) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    Warn(fmt::format("{}: no picture to save", path.string()));
    return false;
  }
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Warn(fmt::format("{}: {}", path.string(), SDL_GetError()));
    return false;
  }
  const bool saved = IMG_SavePNG(surface, path.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!saved) Warn(fmt::format("{}: cannot save the picture ({})", path.string(), IMG_GetError()));
  return saved;
}

}  // namespace engine
