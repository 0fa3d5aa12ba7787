#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <numbers>
#include <optional>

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

// SDL's software renderer maps textures onto triangles in 32-bit fixed point. Once a triangle's doubled area in
// pixels times the texture's longer side passes about 2^29, the texture coordinates overflow: the picture warps, or
// texels are read from outside it. Each triangle also shows about one texel less than it spans, so a picture of one or
// two texels a side shows only its first. Rectangles showing an upright part of a texture therefore go out as copies,
// which it scales and rotates correctly; the other triangles are cut until they are well under that size.
constexpr double kSoftwareTriangleLimit = 1 << 27;
// How fine a triangle is cut at most, against coordinates far outside the output.
constexpr int kSoftwareMaximumCuts = 16;

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
  return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
          {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)},
          {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

// Appends the triangle `a b c` to `out`, cut at its edges' midpoints into pieces whose doubled area times `side` is
// under the limit; pieces wholly outside `width` by `height` pixels are left out.
void AppendCut(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double side, int width, int height,
               int cuts, std::vector<SDL_Vertex>& out) {
  const SDL_FPoint &p = a.position, &q = b.position, &r = c.position;
  if (std::max({p.x, q.x, r.x}) < 0 || std::max({p.y, q.y, r.y}) < 0 || std::min({p.x, q.x, r.x}) > width ||
      std::min({p.y, q.y, r.y}) > height) {
    return;
  }
  const double doubled_area =
      std::fabs(static_cast<double>(q.x - p.x) * (r.y - p.y) - static_cast<double>(q.y - p.y) * (r.x - p.x));
  if (doubled_area * side <= kSoftwareTriangleLimit || cuts >= kSoftwareMaximumCuts) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  const SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
  AppendCut(a, ab, ca, side, width, height, cuts + 1, out);
  AppendCut(ab, b, bc, side, width, height, cuts + 1, out);
  AppendCut(ca, bc, c, side, width, height, cuts + 1, out);
  AppendCut(ab, bc, ca, side, width, height, cuts + 1, out);
}

// An upright part of a texture on a rectangle of the output, perhaps turned and mirrored: what a copy can draw.
struct Copy {
  SDL_Rect source;
  SDL_FRect target;  // before turning, about its centre
  double degrees;    // clockwise
  int flip;          // SDL_RendererFlip
  SDL_Color color;
};

// The quad `a b c d` (triangles `a b c` and `a c d`) as a copy from a `width` by `height` texture, when it is one.
std::optional<Copy> AsCopy(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d,
                           int width, int height) {
  auto same = [](SDL_Color x, SDL_Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; };
  if (!same(a.color, b.color) || !same(a.color, c.color) || !same(a.color, d.color)) return std::nullopt;
  // Texture coordinates must change along one axis from a to b and from d to c, and along the other from b to c and
  // from a to d; the corners must make a parallelogram.
  const SDL_FPoint ta = a.tex_coord, tb = b.tex_coord, tc = c.tex_coord, td = d.tex_coord;
  const bool u_first = ta.y == tb.y && td.y == tc.y && ta.x == td.x && tb.x == tc.x;
  const bool v_first = ta.x == tb.x && td.x == tc.x && ta.y == td.y && tb.y == tc.y;
  if (u_first == v_first) return std::nullopt;
  const SDL_FPoint pa = a.position, pb = b.position, pc = c.position, pd = d.position;
  const float slack = 0.01f;
  if (std::fabs(pa.x + pc.x - pb.x - pd.x) > slack || std::fabs(pa.y + pc.y - pb.y - pd.y) > slack) return std::nullopt;
  // How the output moves along the texture's u and v, per whole span.
  const float du = u_first ? tb.x - ta.x : tc.x - tb.x, dv = u_first ? tc.y - tb.y : tb.y - ta.y;
  if (du == 0 || dv == 0) return std::nullopt;
  const SDL_FPoint along_u =
      u_first ? SDL_FPoint{(pb.x - pa.x) / du, (pb.y - pa.y) / du} : SDL_FPoint{(pc.x - pb.x) / du, (pc.y - pb.y) / du};
  const SDL_FPoint along_v =
      u_first ? SDL_FPoint{(pc.x - pb.x) / dv, (pc.y - pb.y) / dv} : SDL_FPoint{(pb.x - pa.x) / dv, (pb.y - pa.y) / dv};
  const double length_u = std::hypot(along_u.x, along_u.y), length_v = std::hypot(along_v.x, along_v.y);
  if (length_u == 0 || length_v == 0) return std::nullopt;
  if (std::fabs(along_u.x * along_v.x + along_u.y * along_v.y) > 1e-3 * length_u * length_v) return std::nullopt;
  // The part of the texture, which must lie on whole texels.
  const float u0 = std::min(ta.x, tc.x), u1 = std::max(ta.x, tc.x), v0 = std::min(ta.y, tc.y),
              v1 = std::max(ta.y, tc.y);
  const float edges[4] = {u0 * width, v0 * height, u1 * width, v1 * height};
  int texels[4];
  for (int i = 0; i < 4; ++i) {
    texels[i] = static_cast<int>(std::lround(edges[i]));
    if (std::fabs(edges[i] - static_cast<float>(texels[i])) > 0.01f) return std::nullopt;
  }
  if (texels[0] < 0 || texels[1] < 0 || texels[2] > width || texels[3] > height) return std::nullopt;

  Copy copy;
  copy.source = {texels[0], texels[1], texels[2] - texels[0], texels[3] - texels[1]};
  const float w = static_cast<float>(length_u * (u1 - u0)), h = static_cast<float>(length_v * (v1 - v0));
  const float cx = (pa.x + pc.x) / 2, cy = (pa.y + pc.y) / 2;
  copy.target = {cx - w / 2, cy - h / 2, w, h};
  // Turned so that u runs along the target's x; a half turn is a mirror both ways.
  double degrees = std::atan2(along_u.y, along_u.x) * 180 / std::numbers::pi;
  if (std::fabs(degrees) < 0.01 || std::fabs(std::fabs(degrees) - 180) < 0.01) degrees = 0;
  const double radians = degrees * std::numbers::pi / 180, cos = std::cos(radians), sin = std::sin(radians);
  copy.degrees = degrees;
  copy.flip = SDL_FLIP_NONE;
  if (along_u.x * cos + along_u.y * sin < 0) copy.flip |= SDL_FLIP_HORIZONTAL;
  if (-along_v.x * sin + along_v.y * cos < 0) copy.flip |= SDL_FLIP_VERTICAL;
  if (degrees == 0) {
    // SDL cuts a copy's place down to whole pixels, edge and size apart, which opens gaps between neighbours; edges
    // rounded alike meet.
    const float x0 = std::round(copy.target.x), y0 = std::round(copy.target.y);
    copy.target = {x0, y0, std::round(copy.target.x + w) - x0, std::round(copy.target.y + h) - y0};
  }
  copy.color = a.color;
  return copy;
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
    : renderer_(renderer), present_(present), surface_(surface), shared_(std::make_shared<Shared>()) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
  shared_.reset();  // textures still held elsewhere now know that SDL frees them below
  // Drawing into a texture that is about to go leaks the renderer's hold on it.
  SDL_SetRenderTarget(renderer_, nullptr);
  if (frame_) SDL_DestroyTexture(frame_);
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(int width, int height, std::span<const uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return nullptr;
  const std::vector<uint8_t> pixels = BleedEdges(width, height, rgba);
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) {
    Log("cannot make a {}x{} texture: {}", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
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
  if (software_) {
    DrawInSoftware(texture);
  } else {
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  }
  ++calls_;
  vertices_.clear();
  indices_.clear();
}

void SdlRenderer::DrawInSoftware(SDL_Texture* texture) {
  int width = 256, height = 256;  // flat colour is interpolated as though from a texture of this size
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  const double side = std::max(width, height);
  auto draw_cut = [&] {
    if (cut_.empty()) return;
    SDL_RenderGeometry(renderer_, texture, cut_.data(), static_cast<int>(cut_.size()), nullptr, 0);
    cut_.clear();
  };
  const auto& v = vertices_;
  const auto& i = indices_;
  for (size_t t = 0; t < i.size(); t += 3) {
    // The two triangles of a rectangle, as laid out by AppendRect.
    if (texture && t + 6 <= i.size() && i[t + 3] == i[t] && i[t + 4] == i[t + 2]) {
      if (auto copy = AsCopy(v[i[t]], v[i[t + 1]], v[i[t + 2]], v[i[t + 5]], width, height)) {
        draw_cut();
        SDL_SetTextureColorMod(texture, copy->color.r, copy->color.g, copy->color.b);
        SDL_SetTextureAlphaMod(texture, copy->color.a);
        if (copy->degrees == 0 && copy->flip == SDL_FLIP_NONE) {
          SDL_RenderCopyF(renderer_, texture, &copy->source, &copy->target);
        } else {
          SDL_RenderCopyExF(renderer_, texture, &copy->source, &copy->target, copy->degrees, nullptr,
                            static_cast<SDL_RendererFlip>(copy->flip));
        }
        t += 3;
        continue;
      }
    }
    AppendCut(v[i[t]], v[i[t + 1]], v[i[t + 2]], side, output_w_, output_h_, 0, cut_);
  }
  draw_cut();
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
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

void SdlRenderer::FinishDrawing() { SDL_RenderFlush(renderer_); }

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
