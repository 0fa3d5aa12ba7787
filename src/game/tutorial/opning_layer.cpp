/*
 * Plays the intro timeline once over its translated story lines. The last frame and the skip
 * button both lead to End(), which clears the user's intro flag, starts the music and removes the
 * layer.
 */
#include "game/tutorial/opning_layer.h"

#include "engine/ui/layout_reader.h"
#include "game/model/tables/sound_keys.h"
#include "game/model/tables/text_keys.h"
#include "game/model/user_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {
constexpr int kSkipTag = 0;
}  // namespace

bool OpningLayer::init() {
  if (!BasePopupLayer::init()) return false;
  engine::Node* base = engine::LayoutReader::load(kLayout);
  addChild(base, 0, "Base");
  base_ = base;
  // A layout without a timeline still comes up, but then no last frame calls End().
  if (engine::Timeline* timeline = engine::LayoutReader::timeline(kLayout)) {
    timeline_ = timeline;
    base->runAction(timeline);
    timeline->play("idle", false);
    timeline->setLastFrameCallFunc([this] { End(); });
  }
  AddButtonStudio(base, "skip_button", kSkipTag,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  ChangeLanguageLabel_KX_intro();
  return true;
}

void OpningLayer::ChangeLanguageLabel_KX_intro() {
  engine::Node* intro = base_ ? base_->getChildByName("node_intro") : nullptr;
  if (!intro) return;
  for (int line = 0; line < kStoryLines; ++line) {
    // Node names count from 1 and text keys from 0: story_1 shows kStoryFirst, story_7 shows
    // kStoryFirst + 6.
    const std::string name = "story_" + std::to_string(line + 1);
    AddTextStudio(intro, name.c_str(), GetString(text::kStoryFirst + line));
  }
}

void OpningLayer::ButtonTouch(engine::Ref* /*sender*/, engine::TouchEventType type) {
  if (type == engine::TouchEventType::kEnded) End();
}

void OpningLayer::CallOpningEnd(engine::Node* /*node*/) {}

void OpningLayer::End() {
  // The callback holds this layer's pointer, so it is dropped before the layer leaves its parent.
  if (timeline_) timeline_->clearLastFrameCallFunc();
  UserManager::GetInstance()->intro_playing_ = false;
  SoundManager::GetInstance()->PlayMusic(sound::kBgmMe01);
  removeFromParent();
}

}  // namespace game
