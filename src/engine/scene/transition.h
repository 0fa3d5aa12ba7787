// Scene changes that fade. While one runs, the outgoing scene keeps ticking, input is blocked, and the incoming scene
// has entered but hears `onEnterTransitionDidFinish` only when the fade is over.
#pragma once

#include "engine/scene/scene.h"

namespace engine {

class TransitionScene : public Scene {
 public:
  bool init(float duration, Scene* incoming);
  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit(const DrawContext& parent) override;

  Scene* getInScene() const { return in_.get(); }
  float getDuration() const { return duration_; }
  // 0 at the start to 1 at the end.
  float progress() const;

 protected:
  // Draws on top of the scenes.
  virtual void drawOverlay(const DrawContext& /*context*/) {}
  // Whether the incoming scene is the one showing.
  virtual bool showsIncoming() const { return progress() >= 0.5f; }

 private:
  void finish();

  RefPtr<Scene> in_;
  RefPtr<Scene> out_;
  float duration_ = 0;
  float elapsed_ = 0;
  bool finished_ = false;
};

// Fades the outgoing scene to a colour over the first half, then the incoming scene in from it.
class TransitionFade final : public TransitionScene {
 public:
  static TransitionFade* create(float duration, Scene* incoming, const Color3B& color = Color3B::kBlack) {
    return Create<TransitionFade>(duration, incoming, color);
  }
  using TransitionScene::init;
  bool init(float duration, Scene* incoming, const Color3B& color);

 protected:
  void drawOverlay(const DrawContext& context) override;

 private:
  Color3B color_;
};

}  // namespace engine
