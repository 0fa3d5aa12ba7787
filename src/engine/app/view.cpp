/*
 * Builds views and converts frame points to design space. The opener and the context attributes
 * are held once for the whole program, outside any view. Creating a view fills in its fields and
 * then runs the opener that is installed at that moment, so an opener set later leaves existing
 * views as they are.
 */
#include "engine/app/view.h"

namespace engine {
namespace {

View::Opener& CurrentOpener() {
  static View::Opener opener;
  return opener;
}

ContextAttributes& CurrentAttributes() {
  static ContextAttributes attributes;
  return attributes;
}

}  // namespace

void View::SetOpener(Opener opener) { CurrentOpener() = std::move(opener); }

std::unique_ptr<View> View::create(std::string_view title, const Rect& frame, float zoom) {
  std::unique_ptr<View> view(new View());
  view->title_ = title;
  view->zoom_ = zoom;
  // The zoom scales the frame but not the canvas: 1280 by 720 at zoom 0.5 gives a 640 by 360 frame
  // over a 1280 by 720 design.
  view->frame_size_ = {frame.size.width * zoom, frame.size.height * zoom};
  view->design_size_ = frame.size;
  // Runs last, so that the opener can read the title, zoom and sizes. A failed opener still yields
  // a view, with isOpen() false.
  if (const auto& opener = CurrentOpener()) view->open_ = opener(*view);
  return view;
}

void View::setContextAttributes(const ContextAttributes& attributes) { CurrentAttributes() = attributes; }

const ContextAttributes& View::getContextAttributes() { return CurrentAttributes(); }

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  design_size_ = {width, height};
  policy_ = policy;
}

Vec2 View::FrameToDesign(Vec2 frame_point) const {
  // A frame without area would divide by zero below; its points map to the origin.
  if (frame_size_.width <= 0 || frame_size_.height <= 0) return {};
  // Exact fit: each axis is scaled on its own.
  const float x = frame_point.x * design_size_.width / frame_size_.width;
  // Subtracting from the height flips the axis: with a 640 by 360 frame and a 1280 by 720 design,
  // (160, 90) becomes (320, 540).
  const float y = (frame_size_.height - frame_point.y) * design_size_.height / frame_size_.height;
  return {x, y};
}

}  // namespace engine
