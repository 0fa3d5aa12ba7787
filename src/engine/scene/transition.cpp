/*
 * Stands in as the running scene while one scene hands over to another, driving both by hand. It
 * ends in one of two ways: `finish`, once the time is up, or `onExit`, when it is itself replaced
 * early. `finished_` lets just one of them settle the two scenes and unblock input.
 */
#include "engine/scene/transition.h"

#include <algorithm>

#include "engine/app/director.h"
#include "engine/render/quad.h"

namespace engine {
namespace {

constexpr char kTickKey[] = "transition";

}  // namespace

bool TransitionScene::init(float duration, Scene* incoming) {
  if (!incoming || !Scene::init()) return false;
  duration_ = std::max(0.0f, duration);
  in_ = incoming;
  // Whatever runs when the transition is created is the outgoing scene, not what runs when it
  // enters.
  out_ = Director::getInstance()->getRunningScene();
  return true;
}

float TransitionScene::progress() const { return duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f; }

void TransitionScene::onEnter() {
  Scene::onEnter();
  Director::getInstance()->getEventDispatcher()->SetEnabled(false);
  if (out_) out_->onExitTransitionDidStart();
  in_->onEnter();
  schedule(
      [this](float dt) {
        elapsed_ += dt;
        if (elapsed_ >= duration_) finish();
      },
      0, kTickKey);
}

void TransitionScene::finish() {
  if (finished_) return;
  finished_ = true;
  unschedule(kTickKey);
  RefPtr<TransitionScene> keep(this);
  Director* director = Director::getInstance();
  if (out_) {
    out_->onExit();
    out_->cleanup();
    out_.reset();
  }
  // Comes before `onEnterTransitionDidFinish`, so that the incoming scene hears it as the running
  // scene with input on.
  director->SetRunningSceneDirectly(in_.get());
  director->getEventDispatcher()->SetEnabled(true);
  Scene::onExit();
  Scene::cleanup();
  in_->onEnterTransitionDidFinish();
}

void TransitionScene::onExit() {
  // Replaced before the fade ended: both scenes leave with it.
  Scene::onExit();
  if (finished_) return;
  finished_ = true;
  Director::getInstance()->getEventDispatcher()->SetEnabled(true);
  if (out_) out_->onExit();
  in_->onExit();
}

void TransitionScene::cleanup() {
  Scene::cleanup();
  if (out_) out_->cleanup();
  // After a normal finish the incoming scene is the running one and must outlive this clean-up.
  if (in_ && Director::getInstance()->getRunningScene() != in_.get()) in_->cleanup();
}

void TransitionScene::visit(const DrawContext& parent) {
  Scene* shown = showsIncoming() ? in_.get() : out_.get();
  if (shown) shown->visit(parent);
  drawOverlay(parent);
}

bool TransitionFade::init(float duration, Scene* incoming, const Color3B& color) {
  color_ = color;
  return TransitionScene::init(duration, incoming);
}

void TransitionFade::drawOverlay(const DrawContext& context) {
  const float t = progress();
  // Rises to 1 at the halfway point, where `visit` swaps scenes behind it, and falls again: 0.25
  // and 0.75 both give 0.5, or 127 of 255.
  const float alpha = t < 0.5f ? t * 2 : (1 - t) * 2;
  const Color4B color{color_.r, color_.g, color_.b, static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255)};
  const Size size = kDesignSize;
  DrawRect(context.renderer, nullptr, Rect{0, 0, size.width, size.height}, context.transform, color);
}

}  // namespace engine
