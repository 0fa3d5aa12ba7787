/*
 * Keeps the state number and timer of a screen layer, builds optional layouts from rows, and
 * blocks input with a spinner during a request. init() runs the InitLayout() hook, so a subclass's
 * layout exists by the time BaseLayer::init() returns. InProgress() ties the spinner to the link's
 * busy flag, and onExit() undoes both, along with the dim, when the layer is removed by itself.
 */
#include "game/ui/base_layer.h"

#include "engine/action/composite_actions.h"
#include "engine/action/transform_actions.h"
#include "engine/app/director.h"
#include "engine/sprite/scale9_sprite.h"
#include "game/ui/network_link.h"

namespace game {
namespace {

constexpr const char* kSpinnerPicture = "prebuilt/loading_ciecle.png";
constexpr float kSpinnerTurnSeconds = 1.0f;
constexpr float kFullTurn = 360.0f;

// Returns null for an unknown kind, which BuildLayout passes over.
engine::Node* MakeLayoutPiece(const stLayoutData& row) {
  switch (row.kind) {
    case stLayoutData::kFrameSprite: return engine::Sprite::createWithSpriteFrameName(row.name);
    case stLayoutData::kNineSlice: {
      auto* piece = engine::Scale9Sprite::create(row.name);
      if (piece) piece->setContentSize({row.width, row.height});
      return piece;
    }
    default: return nullptr;
  }
}

}  // namespace

// The effect holder exists before init() runs, so InitLayout() can already use it. Its z order of
// 1000000 keeps it above the spinner's 10000.
BaseLayer::BaseLayer() {
  auto* holder = engine::Node::create();
  addChild(holder, kEffectHolderZ);
  effect_holder_ = holder;
}

bool BaseLayer::init() {
  if (!engine::Layer::init()) return false;
  InitLayout();
  return true;
}

void BaseLayer::update(float dt) {
  engine::Layer::update(dt);
  state_time_ += dt;
}

void BaseLayer::onExit() {
  // Only when this layer itself leaves a parent that stays; when the whole scene goes, everything goes with it.
  engine::Node* parent = getParent();
  const bool leaving_alone = parent && parent->isRunning();
  engine::Layer::onExit();
  if (!leaving_alone) return;
  if (HasSpinner()) {
    removeChildByTag(kSpinnerTag);
    GetNetworkLink().SetInProgress(false);
  }
  if (engine::Node* dim = own_dim_.get()) dim->removeFromParent();
  own_dim_.reset();
}

// The timer restarts even when the same number is set again: 2.5 s into state 3, SetState(3) gives
// state 3 at 0 s.
void BaseLayer::SetState(const int& state) {
  state_ = state;
  state_time_ = 0;
}

void BaseLayer::NextState() { SetState(state_ + 1); }

engine::Vec2 BaseLayer::GetCenter() const { return {getContentSize().width / 2, getContentSize().height / 2}; }

void BaseLayer::BuildLayout(const stLayoutData* rows, const int& count, const float& x0, const float& y0) {
  for (int i = 0; i < count; ++i) {
    engine::Node* piece = MakeLayoutPiece(rows[i]);
    if (!piece) continue;
    piece->setAnchorPoint({0, 0});
    piece->setPosition(x0 + rows[i].x, y0 + rows[i].y);
    piece->setTag(rows[i].tag);
    addChild(piece);
  }
}

void BaseLayer::InProgress(const bool& on) {
  GetNetworkLink().SetInProgress(on);
  // Any old spinner goes first, so repeated calls with `on` never stack two under the same tag.
  if (HasSpinner()) removeChildByTag(kSpinnerTag);
  if (!on) return;
  // The busy flag stands even if the spinner cannot be made.
  auto* spinner = ProgressLayer::create();
  if (!spinner) return;
  addChild(spinner, kSpinnerZ, kSpinnerTag);
  // The visible origin is converted to this layer's space, so the spinner starts at the screen's
  // corner even if the layer has been moved.
  spinner->setPosition(convertToNodeSpace(engine::Director::getInstance()->getVisibleOrigin()));
}

bool ProgressLayer::init() {
  if (!engine::Layer::init()) return false;
  // A missing picture costs only the turning circle; the layer still blocks touches.
  if (auto* circle = engine::Sprite::create(kSpinnerPicture)) {
    circle->setPosition(engine::kDesignSize.width / 2, engine::kDesignSize.height / 2);
    circle->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinnerTurnSeconds, kFullTurn)));
    addChild(circle);
  }
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [](engine::Touch*, engine::Node*) { return true; };
  engine::Director::getInstance()->getEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

}  // namespace game
