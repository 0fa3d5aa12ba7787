// The base of every screen layer and popup: a state number with the time spent in it, a holder for effects drawn
// above everything else, the hook that builds the layout, the busy spinner shown while a request is under way, and
// the dim background that belongs to it.
#pragma once

#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "engine/sprite/sprite.h"

namespace game {

inline constexpr int kSpinnerTag = 40000;
inline constexpr int kSpinnerZ = 10000;
inline constexpr int kEffectHolderZ = 1000000;

// One piece of an optional layout described in code.
struct stLayoutData {
  enum Kind { kFrameSprite = 1, kNineSlice = 2 };
  int kind;
  char name[64];
  float x, y;
  float width, height;  // nine-slice pieces only
  int tag;
};

class BaseLayer : public engine::Layer {
 public:
  BaseLayer();

  // The layer's own set-up, then InitLayout().
  bool init() override;
  virtual void InitLayout() {}
  // Advances the state time; runs only while the layer scheduled its update.
  void update(float dt) override;
  // Leaving the scene takes the spinner and the dim background along (see below).
  void onExit() override;

  int GetState() const { return state_; }
  float GetStateTime() const { return state_time_; }
  void SetState(const int& state);
  void NextState();
  engine::Vec2 GetCenter() const;
  engine::Node* GetEffectHolder() const { return effect_holder_; }

  // Adds a sprite for each row, its bottom-left corner at (x0 + x, y0 + y); rows that cannot be made are skipped.
  void BuildLayout(const stLayoutData* rows, const int& count, const float& x0, const float& y0);

  // Shows (replacing any) or hides the full-screen spinner that swallows every touch, and sets the server link's busy
  // flag to `on`. A layer that leaves its parent with the spinner up clears the flag, so that a screen closed during
  // a request does not leave the game busy for good.
  void InProgress(const bool& on);
  bool HasSpinner() const { return getChildByTag(kSpinnerTag) != nullptr; }

  // The dim background shown under this layer. It is removed whenever the layer leaves its parent, whichever way it
  // is closed; the rest of its scene is left alone.
  void SetOwnDim(engine::Node* dim) { own_dim_.reset(dim); }
  engine::Node* GetOwnDim() const { return own_dim_.get(); }

 private:
  int state_ = 0;
  float state_time_ = 0;
  engine::Node* effect_holder_ = nullptr;  // a child
  engine::Weak<engine::Node> own_dim_;
};

// The busy spinner: a turning circle over a layer that takes every touch.
class ProgressLayer final : public engine::Layer {
 public:
  static ProgressLayer* create() { return engine::Create<ProgressLayer>(); }
  bool init() override;
};

}  // namespace game
