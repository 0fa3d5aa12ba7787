#include "engine/ui/frame_image.h"

#include <algorithm>
#include <vector>

#include "engine/render/quad.h"

namespace engine {
namespace {

// One axis of a piece: where it goes in node space and which part of the texture it shows (in 0..1).
struct Span {
  float from, to;    // node space
  float tex0, tex1;  // texture coordinate at `from` and at `to`
};

// Splits an axis into the three spans of a nine-slice (or one span without insets). `lo` and `hi` are the fixed
// borders in pixels; `picture` is the axis of the frame's rectangle in pixels, `extent` the texture's size.
std::vector<Span> Split(float from, float length, float picture_start, float picture_length, float extent, float lo,
                        float hi) {
  const auto tex = [&](float pixel) { return (picture_start + pixel) / extent; };
  if (lo <= 0 && hi <= 0) return {{from, from + length, tex(0), tex(picture_length)}};
  float shrink = 1;
  if (lo + hi > length && lo + hi > 0) shrink = length / (lo + hi);
  const float a = from + lo * shrink, b = from + length - hi * shrink;
  std::vector<Span> spans;
  if (lo > 0) spans.push_back({from, a, tex(0), tex(lo)});
  if (b > a) spans.push_back({a, b, tex(lo), tex(picture_length - hi)});
  if (hi > 0) spans.push_back({b, from + length, tex(picture_length - hi), tex(picture_length)});
  return spans;
}

// Cuts a span to [lo, hi] of node space, moving its texture coordinates with it; false when nothing is left.
bool Cut(Span& span, float lo, float hi) {
  const float from = std::max(span.from, lo), to = std::min(span.to, hi);
  if (to <= from) return false;
  const float length = span.to - span.from;
  const auto at = [&](float x) { return span.tex0 + (span.tex1 - span.tex0) * (x - span.from) / length; };
  span = {from, to, at(from), at(to)};
  return true;
}

}  // namespace

bool FrameImage::load(std::string_view name) {
  if (name.empty()) {
    clear();
    return true;
  }
  auto frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  set(frame, name);
  return frame != nullptr;
}

void FrameImage::set(std::shared_ptr<const SpriteFrame> frame, std::string_view name) {
  frame_ = std::move(frame);
  name_ = frame_ ? std::string(name) : std::string();
}

void FrameImage::draw(const DrawContext& context, const Rect& rect, float fraction, bool from_right) const {
  if (!frame_ || !frame_->texture || context.opacity == 0 || rect.size.width <= 0 || rect.size.height <= 0) return;
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  if (fraction == 0) return;
  const Size full = frame_->original_size;
  if (full.width <= 0 || full.height <= 0) return;
  // A trimmed frame keeps its place inside the full picture, scaled with it.
  const float sx = rect.size.width / full.width, sy = rect.size.height / full.height;
  const Rect& source = frame_->rect;
  const float left = rect.getMinX() + frame_->trim_offset.x * sx;
  const float bottom = rect.getMinY() + (full.height - frame_->trim_offset.y - source.size.height) * sy;
  const float width = source.size.width * sx, height = source.size.height * sy;
  const bool nine = !insets_.empty() && source.size == full;  // nine-slice pictures are never trimmed
  const float tw = static_cast<float>(frame_->texture->width()), th = static_cast<float>(frame_->texture->height());
  const std::vector<Span> columns = nine ? Split(rect.getMinX(), rect.size.width, source.getMinX(), source.size.width,
                                                 tw, insets_.left, insets_.right)
                                         : Split(left, width, source.getMinX(), source.size.width, tw, 0, 0);
  // Rows run bottom up in node space and are split in pixels from the picture's bottom; v runs top down.
  std::vector<Span> rows =
      nine ? Split(rect.getMinY(), rect.size.height, 0, source.size.height, th, insets_.bottom, insets_.top)
           : Split(bottom, height, 0, source.size.height, th, 0, 0);
  for (Span& row : rows) {
    row.tex0 = source.getMaxY() / th - row.tex0;
    row.tex1 = source.getMaxY() / th - row.tex1;
  }
  const float cut_lo = from_right ? rect.getMaxX() - rect.size.width * fraction : rect.getMinX();
  const float cut_hi = from_right ? rect.getMaxX() : rect.getMinX() + rect.size.width * fraction;

  std::vector<Vertex> vertices;
  std::vector<int> indices;
  const Color4B color{context.color.r, context.color.g, context.color.b, context.opacity};
  for (Span column : columns) {
    if (!Cut(column, cut_lo, cut_hi)) continue;
    for (const Span& row : rows) {
      // The top edge of a row (its `to`) shows the texture's `tex1`.
      const Rect at{column.from, row.from, column.to - column.from, row.to - row.from};
      const Rect uv{column.tex0, row.tex1, column.tex1 - column.tex0, row.tex0 - row.tex1};
      AppendRect(at, uv, context.transform, color, vertices, indices);
    }
  }
  if (!indices.empty()) context.renderer.DrawTriangles(frame_->texture.get(), vertices, indices, BlendMode::kNormal);
}

}  // namespace engine
