/*
 * Sends the start request once the entering transition has finished, and only then lets the
 * per-frame update fill the bar. The answer does not hold the run back, but a network error seen
 * while the update runs halts the screen behind a message box. Otherwise the full bar leads to the
 * play scene.
 */
#include "game/play/game_loading_layer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/app/director.h"
#include "engine/scene/transition.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/loading_bar.h"
#include "game/model/game_manager.h"
#include "game/model/model_link.h"
#include "game/net/network_manager.h"
#include "game/play/game_scene.h"
#include "game/play/play_types.h"
#include "game/ui/message_box_popup.h"

namespace game {
namespace {

constexpr const char* kLayout = "ui/loading/loading.csb";
constexpr int kReloadBox = 2;

}  // namespace

engine::Scene* GameLoadingLayer::create() {
  auto* scene = engine::Scene::create();
  auto* layer = createLayer();
  if (!scene || !layer) return nullptr;
  scene->addChild(layer);
  return scene;
}

bool GameLoadingLayer::init() {
  if (!BaseLayer::init()) return false;
  halted_ = false;
  auto* layout = engine::LayoutReader::load(kLayout);
  addChild(layout);
  loading_bar_ = layout->getChildByName<engine::LoadingBar>("loading_bar");
  if (loading_bar_) loading_bar_->setPercent(0);
  for (int n = 1; n <= kPictures; ++n) {
    for (const auto& name : {fmt::format("{:02d}", n), fmt::format("{:02d}_a", n)})
      if (auto* picture = layout->getChildByName(name)) picture->setVisible(false);
  }
  auto& run = *GameManager::GetInstance();
  // The counter steps through the pictures in turn: a count of 7 gives 7 % 5 + 1 = 3, so "03"
  // shows, together with "03_a" when the language flag is 1.
  const int shown = run.loading_pic_cnt_ % kPictures + 1;
  if (auto* picture = layout->getChildByName(fmt::format("{:02d}", shown))) picture->setVisible(true);
  if (run.language_flag_ == 1)
    if (auto* overlay = layout->getChildByName(fmt::format("{:02d}_a", shown))) overlay->setVisible(true);
  run.loading_pic_cnt_ += 1;
  return true;
}

void GameLoadingLayer::onEnterTransitionDidFinish() {
  BaseLayer::onEnterTransitionDidFinish();
  const int mode = GameManager::GetInstance()->game_mode_;
  const int request = mode == GAME_MODE_STAGE ? kRequestStageStart : kRequestEndlessStart;
  // The run starts whether or not the answer has come; it is applied whenever it arrives.
  engine::Weak<GameLoadingLayer> alive(this);
  // The answer may come after the play scene has replaced this layer, hence the weak reference.
  GetModelLink().SendRequest(request, [alive] {
    if (auto* layer = alive.get()) layer->OnStartAnswered();
  });
  scheduleUpdate();
}

void GameLoadingLayer::OnStartAnswered() { InProgress(false); }

float GameLoadingLayer::BarPercent() const { return loading_bar_ ? loading_bar_->getPercent() : 0; }

void GameLoadingLayer::update(float dt) {
  BaseLayer::update(dt);
  auto& network = Network();
  // Checked ahead of the bar, so an error in the very frame that fills it still stops the run.
  // Clearing the flag keeps the box from opening again on the next frame.
  if (network.error_flag_) {
    AddMsgBox(this, network.error_msg_.c_str(), kReloadBox);
    network.error_flag_ = false;
    network.error_msg_.clear();
    halted_ = true;
  }
  if (halted_) return;
  if (GetState() == kFilling) {
    // At 0.5 s this gives 52; the head start of 2 fills the bar at 0.98 s, just before kFillTime.
    if (loading_bar_) loading_bar_->setPercent(std::min(100.0f, GetStateTime() * 100 + 2));
    if (GetStateTime() <= kFillTime) return;
    NextState();
  }
  // Stopped first, so that no later frame builds a second play scene during the fade.
  unscheduleUpdate();
  auto* scene = GameScene::create();
  if (!scene) return;
  engine::Director::getInstance()->replaceScene(
      engine::TransitionFade::create(kFadeTime, scene, engine::Color3B::kWhite));
}

}  // namespace game
