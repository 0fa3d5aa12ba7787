/*
 * Shows the login calendar, stamps the days attended and, when a reward came with the login,
 * reveals it after a delay. The delay field drives the sequence: negative means not started,
 * positive is the time left, and zero means the reward has been shown. The constructor step
 * prepares the hidden reward box, the end of the scene transition places the stamps and starts the
 * delay, and a timer counts it down. The buttons stay locked until it reaches zero, but only if
 * there is a reward.
 */
#include "game/lobby/social/attendance_popup.h"
#include "game/model/goods.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/render/draw_node.h"
#include "engine/ui/layout_reader.h"
#include "game/lobby/social/social_widgets.h"
#include "game/model/game_manager.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/meta.h"
#include "game/model/tables/text_keys.h"
#include "game/model/tables/texts.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr const char* kUpdateKey = "attendance_update";
constexpr float kUpdateInterval = 0.1f;
constexpr int kRewardZ = 1;
constexpr engine::Vec2 kStampAt{64, 49};
// Compared with the game manager's language flag to choose between the layout's "ko" and "en"
// nodes.
constexpr int kEnglish = 1;
// Goods whose calendar names the layout gives as they stand.
constexpr int kNamedByLayout[] = {1, 2, 3, 302, 303};

void PlaySound(int id) { SoundManager::GetInstance()->PlayEffect(id); }

void Show(engine::Node* tree, const char* name, bool on) {
  if (engine::Node* node = engine::LayoutChild(tree, name)) node->setVisible(on);
}

}  // namespace

bool AttendancePopup::init(const _stRewardData* reward) {
  if (!BasePopupLayer::init()) return false;
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  if (!tree) return false;
  addChild(tree);
  ChangeLanguageLabel_hespin_attendance(tree);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree, "bt_01", kClose, handler);
  // The layout names its cells from "1", while the array starts at 0.
  for (int d = 0; d < kDays; ++d) day_cells_[d].reset(engine::LayoutChild(tree, fmt::format("{}", d + 1)));
  // Without a reward there is no box and no timer, and has_reward_ stays false, so the close
  // button works at once.
  if (!reward) return true;

  has_reward_ = true;
  auto* pop = engine::Node::create();
  pop->setName("node_reward_pop");
  pop->setVisible(false);
  addChild(pop, kRewardZ);
  reward_pop_.reset(pop);
  pop->addChild(CreateDimBackground());
  if (engine::Node* blank = engine::LayoutReader::load("ui/blank/blank_bt.csb")) pop->addChild(blank);
  if (engine::Node* box = engine::LayoutReader::load("ui/popup/hespin_popup_07.csb")) {
    pop->addChild(box);
    ChangeLanguageLabel_hespin_popup_07(box);
    AddTextStudio(box, "lb_01", GetString(text::kYouGotReward));
    AddTextStudio(box, "lb_02",
                  FormatText(GetString(text::kDayLoginReward), UserManager::GetInstance()->attendance_day_).c_str());
    FillRewardSlot(engine::LayoutChild(box, "icon_a1"), GoodsPicture(reward->type), reward->data,
                   GoodsName(reward->type));
    if (engine::Widget* ok = AddButtonStudio(box, "bt_01", kRewardOk, handler)) {
      AddTextStudio(ok, "lb", GetString(text::kOk));
    }
  }
  // Update ignores a negative delay, so the countdown cannot begin before
  // onEnterTransitionDidFinish sets a real one.
  reward_delay_ = -1;
  schedule([this](float dt) { Update(dt); }, kUpdateInterval, kUpdateKey);
  return true;
}

void AttendancePopup::ChangeLanguageLabel_hespin_attendance(engine::Node* node) {
  AddTextStudio(node, "title_lb", GetString(text::kLoginReward));
  for (int day = 1; day <= kDays; ++day) {
    engine::Node* cell = engine::LayoutChild(node, fmt::format("{}", day));
    if (!cell) continue;
    const _stAttendanceData& record = g_attendance_data[day - 1];
    if (record.goods_type == GOODS_HESPIN) {
      // The sub id is the hero's id, as the server pays it; the hero table counts its rows from 0.
      const int row = record.sub_id - 1;
      // The check guards the table lookup: a sub id of 0 gives row -1, and the label is left blank
      // instead.
      const bool known = row >= 0 && row < kHespinCount;
      AddTextStudio(cell, "lb_02", known ? std::string(TextOf(g_hespin_data[row].name_text)).c_str() : "");
    } else if (std::find(std::begin(kNamedByLayout), std::end(kNamedByLayout), record.goods_type) ==
               std::end(kNamedByLayout)) {
      AddTextStudio(cell, "lb_02", GoodsName(record.goods_type).c_str());
    }
  }
  if (GameManager::GetInstance()->language_flag_ == kEnglish) {
    Show(node, "ko", false);
    Show(node, "en", true);
  }
  AddTextStudio(node, "bt_01/lb", GetString(text::kOk));
}

void AttendancePopup::onEnterTransitionDidFinish() {
  BasePopupLayer::onEnterTransitionDidFinish();
  // With three days attended, cells 1 and 2 get the finished mark and cell 3 plays the stamping
  // animation, which also starts today's delay.
  const int count = UserManager::GetInstance()->attendance_day_;
  for (int i = 0; i < count && i < kDays; ++i) {
    engine::Node* cell = day_cells_[i].get();
    engine::Node* stamp = cell ? engine::LayoutReader::load(kStampLayout) : nullptr;
    if (!stamp) continue;
    stamp->setPosition(kStampAt);
    cell->addChild(stamp);
    if (i + 1 == count) {
      engine::LayoutReader::playTimeline(stamp, "ani_check_1", false);
      reward_delay_ = kTodayDelay;
    } else {
      Show(stamp, "check_1", false);
      Show(stamp, "check_2", true);
    }
  }
  // Past the last cell no index matches today's count, so the loop has set no delay and it is set
  // here.
  if (count > kDays) reward_delay_ = kFullDelay;
  // A reward always comes with a day attended; should one come without, it still shows rather than lock the popup.
  if (has_reward_ && reward_delay_ < 0) reward_delay_ = kFullDelay;
}

void AttendancePopup::Update(float dt) {
  engine::Node* pop = reward_pop_.get();
  // A delay of zero also stops here, so the box does not come back after the player has closed it.
  if (!pop || pop->isVisible() || reward_delay_ <= 0) return;
  reward_delay_ -= dt;
  if (reward_delay_ > 0) return;
  // A tick usually overshoots: 0.05 left minus 0.1 gives -0.05. ButtonTouch unlocks only at
  // exactly zero, so a negative rest would keep the buttons locked.
  reward_delay_ = 0;
  pop->setVisible(true);
  PlaySound(kSoundSmallPopupOpen);
}

void AttendancePopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  // With a reward the calendar waits until the reward has shown.
  if (has_reward_ && reward_delay_ != 0) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  if (button->getTag() == kClose) {
    PlaySound(kSoundClose);
    removeFromParent();
  } else if (button->getTag() == kRewardOk) {
    PlaySound(kSoundClose);
    // Ok hides just the reward; the calendar stays until its own button is pressed.
    if (engine::Node* pop = reward_pop_.get()) pop->setVisible(false);
  }
}

}  // namespace game
