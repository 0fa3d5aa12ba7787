// One-shot effects, floating texts, the combo counter, the hero's state effects and the standing effect nodes.
#include "engine/action/actions.h"
#include "game/model/game_manager.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/user_manager.h"
#include "game/play/game_bg.h"
#include "game/play/game_layer.h"
#include "game/play/play_sound.h"

namespace game {

engine::SkeletonAnimation* GameLayer::GetSpineData(int /*id*/) { return nullptr; }

std::string GameLayer::GetSpineAni(const int& /*id*/) { return {}; }

void GameLayer::SetEffect(const int& /*id*/, const float& /*x*/, const float& /*y*/, const int& /*z*/,
                          bool /*follow_map*/, const float& /*scale*/, bool /*loop*/) {}

void GameLayer::SetEffectUI(const int& /*id*/, const float& /*x*/, const float& /*y*/, const int& /*z*/,
                            bool /*follow_map*/, const float& /*scale*/) {}

void GameLayer::SetGetEffect(const int& /*id*/, const float& /*x*/, const float& /*y*/, int /*unused*/,
                             bool /*follow_map*/, const float& /*scale*/) {}

void GameLayer::SetPlayerAddEffect(const int& /*id*/, int /*z*/, bool /*loop*/, const char* /*name*/, int /*on_hero*/) {
}

engine::Action* GameLayer::GetRepeatAction(int type, float duration, int dx, int dy) {
  using namespace engine;
  const Vec2 delta{static_cast<float>(dx), static_cast<float>(dy)};
  switch (type) {
    case 0: return RepeatForever::create(MoveBy::create(duration, delta));
    case 1:
      return RepeatForever::create(Sequence::create(MoveBy::create(duration, delta), MoveBy::create(duration, -delta)));
    case 2: {
      const float half = static_cast<float>(dy / 2);
      BezierConfig there{{0, half}, {static_cast<float>(dx), half}, {static_cast<float>(dx), 0}};
      BezierConfig back{{0, -half}, {static_cast<float>(-dx), -half}, {static_cast<float>(-dx), 0}};
      return RepeatForever::create(
          Sequence::create(BezierBy::create(duration, there), BezierBy::create(duration, back)));
    }
    case 3: {
      const float dir = static_cast<float>(scroll_.map_dir_);
      return RepeatForever::create(
          Sequence::create(MoveBy::create(1.0f, {dir * 200, 0}), MoveBy::create(1.0f, {dir + scroll_.map_speed_, 0})));
    }
    default: return nullptr;
  }
}

engine::Action* GameLayer::GetRepeatCircleAction(float /*duration*/, int /*dx*/, int /*dy*/, int /*angle*/) {
  return nullptr;
}

void GameLayer::SetWidgetEffect(engine::Node* /*parent*/, int /*type*/, int /*sub*/, int /*value*/, float /*x*/,
                                float /*y*/, int /*z*/) {}

void GameLayer::UpdateWidgetEffect(float /*dt*/) {}

void GameLayer::UpdateEffect(const float& /*dt*/) {}

void GameLayer::SetComboEffect() {}

void GameLayer::SetStateByEffect(const char* /*state*/) {}

void GameLayer::SetSmog(const float& /*seconds*/) {}

void GameLayer::SetUnableJumpWarn(bool /*on*/) {}

void GameLayer::SetTransColor(const engine::Color3B& /*color*/) {}

void GameLayer::CheckEndlessMeterEft() {}

void GameLayer::CallEndlessNomarFairyEffect(engine::Node* /*node*/) {}

void GameLayer::EndlessFairyEffectUpdate(float /*dt*/) {}

void GameLayer::LoadGameSpn() {}

void GameLayer::SetZoomOut(const float& scale, const float& duration) {
  if (scale == scroll_.zoom_scale_) return;
  scroll_.zoom_scale_ = scale;
  runAction(engine::ScaleTo::create(duration, scale));
  if (g_gamebg) g_gamebg->runAction(engine::ScaleTo::create(duration, scale));
}

void GameLayer::SetHespinColor(const engine::Color3B& color) {
  if (hero_node_ && hero_node_->skeleton_) hero_node_->skeleton_->setColor(color);
}

void GameLayer::PlayStageBGM() {
  StopAllSounds();
  auto& run = *GameManager::GetInstance();
  if (run.game_mode_ == GAME_MODE_ENDLESS) return PlayRunMusic(sound::kBgmSt05);
  if (run.cur_stage_.stage_type != STAGE_TYPE_BOSS_BATTLE)
    return PlayRunMusic(UserManager::GetInstance()->master_mode_ ? sound::kBgmSt04 : sound::kBgmSt03);
  PlayRunMusic(run.cur_stage_.stage == 20 ? sound::kBgmSt02 : sound::kBgmSt01);
}

void GameLayer::ChangeMap(int n) {
  if (g_gamebg) g_gamebg->ChangeMap(n, n == 12);
}

}  // namespace game
