// The surface the game is shown on: its title, its size in points, and how the design canvas maps onto it.
//
// The platform opens the real surface (a window, or an offscreen target) when a view is created, through the opener
// it installed. Frame points have their origin at the top left and y down; design space has y up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"

namespace engine {

enum class ResolutionPolicy {
  kExactFit,  // the whole canvas is stretched to the frame; the aspect ratio is not kept
};

// Bits of the drawing surface's channels, asked for before the view is made.
struct ContextAttributes {
  int red = 8;
  int green = 8;
  int blue = 8;
  int alpha = 8;
  int depth = 24;
  int stencil = 8;
  constexpr bool operator==(const ContextAttributes&) const = default;
};

class View final {
 public:
  // Opens the platform surface for `view`; false when it cannot.
  using Opener = std::function<bool(View& view)>;
  static void SetOpener(Opener opener);

  // A view titled `title` whose frame is `frame`'s size times `zoom`; the opener, when there is one, opens it.
  static std::unique_ptr<View> create(std::string_view title, const Rect& frame, float zoom);

  static void setContextAttributes(const ContextAttributes& attributes);
  static const ContextAttributes& getContextAttributes();

  const std::string& getTitle() const { return title_; }
  // The frame in points; the platform updates it when the window is resized.
  const Size& getFrameSize() const { return frame_size_; }
  void setFrameSize(const Size& size) { frame_size_ = size; }
  float getFrameZoomFactor() const { return zoom_; }
  // Whether the platform surface is open.
  bool isOpen() const { return open_; }

  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  const Size& getDesignResolutionSize() const { return design_size_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }

  // A frame point in design space.
  Vec2 FrameToDesign(Vec2 frame_point) const;

 private:
  View() = default;

  std::string title_;
  Size frame_size_;
  float zoom_ = 1;
  bool open_ = false;
  Size design_size_;
  ResolutionPolicy policy_ = ResolutionPolicy::kExactFit;
};

}  // namespace engine
