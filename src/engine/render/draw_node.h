// Flat-coloured shapes drawn from code: dots, thick segments, rectangles, polygons and circles, kept until `clear`.
//
// Shapes are in the node's own space and drawn in the order given, all in one batch. Opacity multiplies each shape's
// alpha and colour tints it. The bounding box is the box around every shape, so a draw node can be a clipping stencil.
#pragma once

#include <span>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class DrawNode final : public Node {
 public:
  static DrawNode* create() { return Create<DrawNode>(); }

  void drawDot(const Vec2& position, float radius, const Color4F& color);
  // A line `radius` points either side of the way from `from` to `to`, with round ends.
  void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
  // A one-point line.
  void drawLine(const Vec2& from, const Vec2& to, const Color4F& color) { drawSegment(from, to, 0.5f, color); }
  // `origin` and `destination` are opposite corners.
  void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  // The rectangle's outline, one point wide.
  void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  // A convex polygon, filled, with a border `border_width` points wide (none at 0) centred on its edges.
  void drawPolygon(std::span<const Vec2> vertices, const Color4F& fill, float border_width, const Color4F& border);
  void drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float border_width, const Color4F& border) {
    drawPolygon(std::span<const Vec2>(vertices, count > 0 ? static_cast<size_t>(count) : 0), fill, border_width,
                border);
  }
  // `angle` turns the first of the `segments` corners, in radians; `segments` is at least 3.
  void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color);
  void clear();
  bool isEmpty() const { return indices_.empty(); }
  void setBlendMode(BlendMode blend) { blend_ = blend; }

  Rect getBoundingBox() const override;
  void draw(const DrawContext& context) override;

 private:
  // A corner of a shape, in node space.
  struct Point {
    Vec2 position;
    Color4B color;
  };
  void AddTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color);
  void AddFan(std::span<const Vec2> outline, Color4B color);
  void AddQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B color);

  std::vector<Point> points_;
  std::vector<int> indices_;
  BlendMode blend_ = BlendMode::kNormal;
  Vec2 low_{0, 0};
  Vec2 high_{0, 0};
};

}  // namespace engine
