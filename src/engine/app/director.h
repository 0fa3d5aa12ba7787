// Runs the game: the current scene, the fixed-step clock, input, and work handed over from other threads.
//
// Time: the game advances in fixed steps of 1/60 s. `Advance(real seconds)` runs the steps that a refresh asks for
// (see FrameClock): one a refresh on a 60 Hz screen whatever its jitter, the right speed on any other, one step after a
// stall instead of a burst. The driver calls `Step()` directly on a simulated clock.
//
// One step, in order: a pending scene change takes effect (the old scene exits and is released, then the new one
// enters; a fade instead keeps the old one ticking until its end, with input blocked); queued input is delivered (a
// release that arrived in the same step as its press waits for the next step); work posted from other threads runs;
// then, unless the director is paused, actions, per-step updates and timers; then the frame-end hooks (the key-value
// store writes there); then the autorelease pool drains. Replacing the scene and `end()` called during a step take
// effect at the next step's start and at this step's end.
//
// `pause()` stops actions, updates and timers, but not drawing, input or posted work. `stopAnimation()` (the game is
// in the background) stops stepping and drawing altogether and is independent of pause.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action/action.h"
#include "engine/action/action_manager.h"
#include "engine/app/frame_clock.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/events.h"
#include "engine/scene/scheduler.h"

namespace engine {

class Renderer;
class Scene;

// Where typed text goes: the edit box that has the focus.
class TextInputReceiver {
 public:
  virtual ~TextInputReceiver() = default;
  // UTF-8 text; "\b" deletes the last character and "\n" or "\r" is the return key.
  virtual void insertText(std::string_view text) = 0;
  // A touch begins somewhere, before any listener hears it, so that the receiver can give up the focus first.
  virtual void touchBeganAnywhere(Vec2 at) = 0;
};

class Director final {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  static Director* getInstance();
  // Ends the running scene and starts a fresh director with empty managers; for tests and the driver.
  static void Reset();

  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;
  ~Director();

  Scheduler* getScheduler() { return &scheduler_; }
  ActionManager* getActionManager() { return &actions_; }
  EventDispatcher* getEventDispatcher() { return &events_; }
  Size getWinSize() const;
  Vec2 getVisibleOrigin() const { return {}; }
  Size getVisibleSize() const { return getWinSize(); }

  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* getRenderer() const { return renderer_; }

  // --- Scenes
  void runWithScene(Scene* scene);
  // Takes effect at the start of the next step. A transition scene fades between the two.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return running_.get(); }
  // Whether a scene waits to replace the running one at the next step.
  bool isSceneChangePending() const { return next_ != nullptr; }
  // Ends the game after the current step; `hasEnded()` then reads true and the running scene is gone.
  void end() { end_requested_ = true; }
  bool hasEnded() const { return ended_; }

  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }

  // --- Frames
  // Runs the steps that `seconds` of real time cover; returns how many.
  int Advance(double seconds);
  void Step();
  // Draws the running scene; returns the number of draw calls, or -1 without a renderer.
  int Draw();
  // Steps since the start.
  uint64_t frames() const { return frames_; }
  // Draw calls of the last drawn frame.
  int lastDrawCalls() const { return last_draw_calls_; }

  // --- Input, queued for the next step. Positions are in design space.
  void QueueTouchBegan(Vec2 at);
  void QueueTouchMoved(Vec2 at);
  void QueueTouchEnded(Vec2 at);
  void QueueKey(KeyCode key, bool pressed);
  // Typed text, delivered in order with the touches to the text-input receiver; dropped when there is none.
  void QueueTextInput(std::string_view text);
  // The receiver of typed text, or null; the window shows a keyboard (starts text input) while one is set.
  void setTextInputReceiver(TextInputReceiver* receiver) { text_receiver_ = receiver; }
  TextInputReceiver* getTextInputReceiver() const { return text_receiver_; }

  // Runs `work` on the main thread during the next step, even while paused. Safe to call from any thread.
  void PostToMainThread(std::function<void()> work);
  // Runs at the end of every step, after the schedules; for services that batch their work once a frame.
  void AddFrameEndHook(std::function<void()> hook);

  // For the transition scene: makes `scene` the running one without entering it again.
  void SetRunningSceneDirectly(Scene* scene);

 private:
  Director();
  enum class InputKind { kBegan, kMoved, kEnded, kKeyDown, kKeyUp, kText };
  struct Input {
    InputKind kind;
    Vec2 at;
    KeyCode key = KeyCode::kNone;
    std::string text;
  };
  void ApplySceneChange();
  void DeliverInput();
  void RunPosted();

  Scheduler scheduler_;
  ActionManager actions_;
  EventDispatcher events_;
  Renderer* renderer_ = nullptr;

  RefPtr<Scene> running_;
  RefPtr<Scene> next_;
  bool end_requested_ = false;
  bool ended_ = false;
  bool paused_ = false;
  bool animating_ = true;
  FrameClock clock_{kStep};
  uint64_t frames_ = 0;
  int last_draw_calls_ = 0;

  std::deque<Input> input_;
  TextInputReceiver* text_receiver_ = nullptr;
  std::mutex posted_mutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> frame_end_hooks_;
};

}  // namespace engine
