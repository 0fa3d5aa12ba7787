// Points, sizes, rectangles, colours and 2D transforms of the design space (1280 by 720, y up, units of points).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  // Compares the floats exactly, with no tolerance, so results of different calculations may
  // differ by rounding.
  constexpr bool operator==(const Vec2&) const = default;

  // hypot avoids the overflow that squaring large components could cause.
  float length() const { return std::hypot(x, y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
  static const Vec2 kZero;
};
// Defined after the struct because a constexpr object needs a complete type, which Vec2 is not
// inside its own body.
inline constexpr Vec2 Vec2::kZero{0, 0};

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

// Sizes are expected to be non-negative. Nothing normalises them, and with a negative width
// getMaxX() falls below getMinX(), so containsPoint accepts no point.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
  constexpr bool operator==(const Rect&) const = default;

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMidX() const { return origin.x + size.width / 2; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  constexpr float getMidY() const { return origin.y + size.height / 2; }

  // Edges count as inside.
  constexpr bool containsPoint(Vec2 p) const {
    // A point on the edge shared by two adjoining rectangles is inside both, so the order of tests
    // decides which one gets it.
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Rectangles that only touch do not intersect.
  constexpr bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() || r.getMaxY() < getMinY());
  }
  // The overlap runs from the larger minimum to the smaller maximum: (0, 0, 10, 10) and (5, 5, 10,
  // 10) give (5, 5, 5, 5). For rectangles that are apart the difference is negative and is raised
  // to 0, so the result has no area but its origin is still set.
  Rect intersection(const Rect& r) const {
    const float x0 = std::max(getMinX(), r.getMinX()), y0 = std::max(getMinY(), r.getMinY());
    const float x1 = std::min(getMaxX(), r.getMaxX()), y1 = std::min(getMaxY(), r.getMaxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  // An empty rectangle is not skipped, as its origin still stretches the result: (100, 100, 10,
  // 10) joined with a default Rect gives (0, 0, 110, 110). Start from a real rectangle when
  // accumulating bounds.
  Rect unionWith(const Rect& r) const {
    const float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
    const float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
  static const Color3B kWhite, kBlack;
};
inline constexpr Color3B Color3B::kWhite{255, 255, 255};
inline constexpr Color3B Color3B::kBlack{0, 0, 0};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

// Components from 0 to 1.
struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color4B ToBytes() const {
    // Adding 0.5 before truncation rounds to nearest: 0.5 becomes 128, and 1 becomes 255.5, cut to
    // 255. Without the clamp, an out-of-range value would not fit the byte.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    return {byte(r), byte(g), byte(b), byte(a)};
  }
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
  // The defaults form the identity, so a default-constructed transform leaves points unchanged.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr AffineTransform Identity() { return {}; }
  static constexpr AffineTransform Translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static constexpr AffineTransform Scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Clockwise degrees, as node rotation is given.
  static AffineTransform Rotation(float degrees) {
    // With y up a positive angle turns counterclockwise, hence the minus sign. At 90 degrees (1,
    // 0) goes to about (0, -1), from right to down.
    const float r = -degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }

  // The transform that applies `inner` first, then this.
  constexpr AffineTransform operator*(const AffineTransform& inner) const {
    // Order matters: Translation(10, 0) * Scaling(2, 2) takes (1, 1) to (12, 2), while the reverse
    // product takes it to (22, 2).
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  AffineTransform Inverse() const {
    const float det = a * d - b * c;
    // A transform that flattens the plane, such as a zero scale, has no inverse. The identity
    // comes back instead, and callers cannot tell it from a real result.
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The new offset is the old one negated and passed through the inverted matrix. Scale 2 with
    // tx 10 inverts to scale 0.5 with tx -5, so 12 returns to 1.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // The axis-aligned box around the transformed rectangle.
  Rect Apply(const Rect& r) const {
    // All four corners are needed, because rotation or a negative scale can make any of them the
    // extreme. A 10 by 10 square turned by 45 degrees needs a box about 14.1 wide.
    const Vec2 p[4] = {Apply(Vec2{r.getMinX(), r.getMinY()}), Apply(Vec2{r.getMaxX(), r.getMinY()}),
                       Apply(Vec2{r.getMinX(), r.getMaxY()}), Apply(Vec2{r.getMaxX(), r.getMaxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
      x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

}  // namespace engine
