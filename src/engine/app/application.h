// The base of the game's application object: the hooks that the platform calls as the game starts, leaves the screen
// and comes back, and the view the game is shown on.
//
// The platform makes one application, calls `setupContextAttributes` before any view exists, then `onLaunched` once;
// `onEnterBackground` and `onEnterForeground` follow as the game is hidden (minimised) and shown again.
#pragma once

#include <memory>

#include "engine/app/view.h"

namespace engine {

class Application {
 public:
  // The one application, or null before it is made.
  static Application* getInstance();

  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  virtual ~Application();

  // Builds the view and runs the first scene; false stops the program.
  virtual bool onLaunched() = 0;
  virtual void onEnterBackground() = 0;
  virtual void onEnterForeground() = 0;
  // Chooses the drawing surface's channel sizes (View::setContextAttributes).
  virtual void setupContextAttributes() {}

  View* getView() const { return view_.get(); }
  void setView(std::unique_ptr<View> view) { view_ = std::move(view); }
  // How often the platform shows a frame, in seconds; it draws no faster than this.
  void setAnimationInterval(double seconds) { animation_interval_ = seconds; }
  double getAnimationInterval() const { return animation_interval_; }

 protected:
  Application();

 private:
  std::unique_ptr<View> view_;
  double animation_interval_ = 1.0 / 60.0;
};

}  // namespace engine
