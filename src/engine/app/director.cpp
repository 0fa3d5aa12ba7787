/*
 * Owns the single director and drives the game one step at a time. Scene changes, input and posted
 * work are only stored when requested, and Step() takes them up in a fixed order, so game code
 * sees them at known points. The mutex guards posted_ alone; the scene, input and hook calls take
 * no lock and belong on the thread that steps.
 */
#include "engine/app/director.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"

namespace engine {
namespace {

// Returns the owning pointer by reference, so that getInstance() can fill it and Reset() can empty
// it.
std::unique_ptr<Director>& Instance() {
  static std::unique_ptr<Director> instance;
  return instance;
}

}  // namespace

Director* Director::getInstance() {
  auto& instance = Instance();
  if (!instance) instance.reset(new Director());
  return instance.get();
}

void Director::Reset() {
  auto& instance = Instance();
  if (!instance) return;
  instance->next_.reset();
  if (instance->running_) {
    // This reference keeps the scene alive through its exit calls, while getRunningScene() already
    // returns null.
    RefPtr<Scene> scene = instance->running_;
    instance->running_.reset();
    scene->onExitTransitionDidStart();
    scene->onExit();
    scene->cleanup();
  }
  // Drains while the director still exists: a destructor that calls getInstance() after the reset
  // would create a new one.
  AutoreleasePool::Drain();
  instance.reset();
}

Director::Director() = default;

Director::~Director() = default;

Size Director::getWinSize() const { return kDesignSize; }

void Director::runWithScene(Scene* scene) {
  // With a scene already running, the new one waits for the next step; the first scene enters at
  // once.
  if (running_) return replaceScene(scene);
  next_ = scene;
  ApplySceneChange();
}

void Director::replaceScene(Scene* scene) { next_ = scene; }

void Director::SetRunningSceneDirectly(Scene* scene) { running_ = scene; }

void Director::ApplySceneChange() {
  if (!next_) return;
  // Takes the scene out of next_ before any hook runs, so a replaceScene() called from a hook is
  // kept for the next step.
  RefPtr<Scene> incoming = std::move(next_);
  RefPtr<Scene> outgoing = running_;
  const bool incoming_is_transition = dynamic_cast<TransitionScene*>(incoming.get()) != nullptr;
  // A transition needs the old scene to go on living, so the exit calls are skipped here, as is
  // the new scene's onEnterTransitionDidFinish() below.
  if (outgoing && !incoming_is_transition) {
    outgoing->onExitTransitionDidStart();
    outgoing->onExit();
    outgoing->cleanup();
  }
  running_ = incoming;
  // The old scene goes before the new one enters, since destructors may carry game logic.
  outgoing.reset();
  incoming->onEnter();
  if (!incoming_is_transition) incoming->onEnterTransitionDidFinish();
}

int Director::Advance(double seconds) {
  // Returns before the clock sees the seconds, so time spent stopped is not made up later.
  if (!animating_ || ended_) return 0;
  const int steps = clock_.StepsFor(seconds);
  for (int i = 0; i < steps && !ended_; ++i) Step();
  return steps;
}

void Director::Step() {
  if (ended_) return;
  ApplySceneChange();
  DeliverInput();
  RunPosted();
  if (!paused_) {
    actions_.Update(kStep);
    scheduler_.Update(kStep);
  }
  for (size_t i = 0; i < frame_end_hooks_.size(); ++i) frame_end_hooks_[i]();
  ++frames_;
  // Handled after the frame-end hooks, so the last step still completes its work. Clearing next_
  // means that a scene queued during this step never enters.
  if (end_requested_) {
    ended_ = true;
    next_.reset();
    if (RefPtr<Scene> scene = std::move(running_)) {
      scene->onExitTransitionDidStart();
      scene->onExit();
      scene->cleanup();
    }
  }
  AutoreleasePool::Drain();
}

int Director::Draw() {
  if (!renderer_) return -1;
  renderer_->BeginFrame({0, 0, 0, 255});
  if (running_) running_->visit(DrawContext{*renderer_});
  last_draw_calls_ = renderer_->EndFrame();
  return last_draw_calls_;
}

void Director::QueueTouchBegan(Vec2 at) { input_.push_back({InputKind::kBegan, at}); }

void Director::QueueTouchMoved(Vec2 at) { input_.push_back({InputKind::kMoved, at}); }

void Director::QueueTouchEnded(Vec2 at) { input_.push_back({InputKind::kEnded, at}); }

void Director::QueueKey(KeyCode key, bool pressed) {
  input_.push_back({pressed ? InputKind::kKeyDown : InputKind::kKeyUp, {}, key});
}

void Director::QueueTextInput(std::string_view text) {
  input_.push_back({.kind = InputKind::kText, .text = std::string(text)});
}

void Director::DeliverInput() {
  bool pressed_this_step = false;
  while (!input_.empty()) {
    // A copy, since pop_front() destroys the queued entry before the handlers use it.
    const Input input = input_.front();
    // The game sees a press for at least one step before its release.
    if (input.kind == InputKind::kEnded && pressed_this_step) break;
    input_.pop_front();
    Node* root = running_.get();
    switch (input.kind) {
      case InputKind::kBegan:
        if (text_receiver_) text_receiver_->touchBeganAnywhere(input.at);
        events_.TouchBegan(root, input.at);
        pressed_this_step = true;
        break;
      case InputKind::kMoved: events_.TouchMoved(input.at); break;
      case InputKind::kEnded: events_.TouchEnded(input.at); break;
      case InputKind::kKeyDown: events_.Key(root, input.key, true); break;
      case InputKind::kKeyUp: events_.Key(root, input.key, false); break;
      case InputKind::kText:
        if (text_receiver_) text_receiver_->insertText(input.text);
        break;
    }
  }
}

void Director::PostToMainThread(std::function<void()> work) {
  std::lock_guard lock(posted_mutex_);
  posted_.push_back(std::move(work));
}

void Director::RunPosted() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(posted_mutex_);
    // The swap keeps the lock short and lets the work run unlocked. An item may thus call
    // PostToMainThread() itself without deadlock; what it posts runs in the next step.
    work.swap(posted_);
  }
  for (auto& item : work) item();
}

void Director::AddFrameEndHook(std::function<void()> hook) { frame_end_hooks_.push_back(std::move(hook)); }

}  // namespace engine
