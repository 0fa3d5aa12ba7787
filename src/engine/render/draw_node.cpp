/*
 * Breaks each shape into triangles in node space, appended to one list of points and indices,
 * while a low and a high corner track their extent. The public shapes come down to fans and quads,
 * and those to `AddTriangle`, which alone grows the lists and the extent. Drawing takes copies of
 * the points through the context's transform and tint, so the stored shapes stay as they were for
 * the next frame.
 */
#include "engine/render/draw_node.h"

#include <cmath>

#include "engine/render/glow_pass.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Corners enough that a circle of `radius` points looks round.
unsigned RoundSegments(float radius) { return std::clamp(static_cast<unsigned>(radius * 1.5f), 12u, 72u); }

// The first point is not repeated at the end. With 4 segments, angle 0 and radius 10 the offsets
// from the centre are (10, 0), (0, 10), (-10, 0) and (0, -10).
std::vector<Vec2> CirclePoints(Vec2 center, float radius, float angle, unsigned segments) {
  std::vector<Vec2> points;
  segments = std::max(segments, 3u);
  for (unsigned i = 0; i < segments; ++i) {
    const float a = angle + 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
  }
  return points;
}

}  // namespace

void DrawNode::AddTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color) {
  // The extent starts at the first point; starting from (0, 0) would stretch the box of a far-off
  // shape to the node's origin.
  if (points_.empty()) low_ = high_ = a;
  for (Vec2 p : {a, b, c}) {
    indices_.push_back(static_cast<int>(points_.size()));
    points_.push_back({p, color});
    low_ = {std::min(low_.x, p.x), std::min(low_.y, p.y)};
    high_ = {std::max(high_.x, p.x), std::max(high_.y, p.y)};
  }
}

void DrawNode::AddQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B color) {
  AddTriangle(a, b, c, color);
  AddTriangle(a, c, d, color);
}

// An outline of n corners gives n - 2 triangles, all sharing the first corner, which suits convex
// outlines. Fewer than 3 corners add nothing, and `i + 1 < size` avoids the wrap that `size - 1`
// would have on an empty span.
void DrawNode::AddFan(std::span<const Vec2> outline, Color4B color) {
  for (size_t i = 1; i + 1 < outline.size(); ++i) AddTriangle(outline[0], outline[i], outline[i + 1], color);
}

// A radius of 20 gives 30 corners; a radius of 2 is raised to 12 and one of 100 is held at 72.
void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
  drawSolidCircle(position, radius, 0, RoundSegments(radius), color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
  const Vec2 along = to - from;
  const float length = along.length();
  // Equal ends would divide by zero below; such a segment still gets its dots if it is thick
  // enough.
  if (length > 0) {
    // From (0, 0) to (10, 0) with radius 2, `side` is (0, 2), so the band is 4 across.
    const Vec2 side = Vec2{-along.y, along.x} * (radius / length);
    AddQuad(from + side, from - side, to - side, to + side, color.ToBytes());
  }
  // Round ends; thin lines do without.
  if (radius > 1) {
    drawDot(from, radius, color);
    drawDot(to, radius, color);
  }
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  AddQuad(origin, {destination.x, origin.y}, destination, {origin.x, destination.y}, color.ToBytes());
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
  const Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
  drawPolygon(corners, Color4F{0, 0, 0, 0}, 0.5f, color);
}

void DrawNode::drawPolygon(std::span<const Vec2> vertices, const Color4F& fill, float border_width,
                           const Color4F& border) {
  if (vertices.size() < 2) return;
  if (fill.a > 0) AddFan(vertices, fill.ToBytes());
  if (border_width <= 0 || border.a <= 0) return;
  // Each edge as a band across it, and each corner filled by a square turned along the edge before it, so that
  // corners look closed without the cost of mitres.
  const Color4B color = border.ToBytes();
  for (size_t i = 0; i < vertices.size(); ++i) {
    // The modulo joins the last vertex back to the first, so callers leave the outline open.
    const Vec2 a = vertices[i], b = vertices[(i + 1) % vertices.size()];
    const Vec2 along = b - a;
    const float length = along.length();
    // A repeated vertex has no direction to normalise.
    if (length <= 0) continue;
    const Vec2 unit = along / length, side = Vec2{-unit.y, unit.x} * border_width;
    const Vec2 ahead = unit * border_width;
    AddQuad(a - ahead + side, a - ahead - side, b + ahead - side, b + ahead + side, color);
  }
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color) {
  const std::vector<Vec2> points = CirclePoints(center, radius, angle, segments);
  AddFan(points, color.ToBytes());
}

void DrawNode::clear() {
  points_.clear();
  indices_.clear();
  low_ = high_ = {0, 0};
}

Rect DrawNode::getBoundingBox() const {
  if (points_.empty()) return Node::getBoundingBox();
  return getNodeToParentTransform().Apply(Rect{low_, Size{high_.x - low_.x, high_.y - low_.y}});
}

void DrawNode::draw(const DrawContext& context) {
  if (indices_.empty() || context.opacity == 0) return;
  std::vector<Vertex> vertices;
  vertices.reserve(points_.size());
  for (const Point& p : points_) {
    // Multiplying before dividing keeps the integer result useful: 200 tinted by 128 gives 25600 /
    // 255 = 100, and 255 leaves a channel unchanged.
    const Color4B c{static_cast<uint8_t>(p.color.r * context.color.r / 255),
                    static_cast<uint8_t>(p.color.g * context.color.g / 255),
                    static_cast<uint8_t>(p.color.b * context.color.b / 255),
                    static_cast<uint8_t>(p.color.a * context.opacity / 255)};
    vertices.push_back({context.transform.Apply(p.position), c, {0, 0}});
  }
  DrawOrHold(context, nullptr, vertices, indices_, blend_);
}

}  // namespace engine
