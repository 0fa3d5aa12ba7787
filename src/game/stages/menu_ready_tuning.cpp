// The run preparation's tuning panel for developers: the speeds, jump timing, boss values and stamina drain of the
// stage about to be played (or of each endless course), and a switch that makes every ability roll succeed. It is
// built hidden with its opener, and no control of the game shows either.
#include <algorithm>

#include "engine/render/draw_node.h"
#include "engine/ui/button.h"
#include "game/model/game_manager.h"
#include "game/model/text_format.h"
#include "game/stages/menu_ready.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// MenuCallback works out the value and the direction from tags 10001 to 10012, so their order is
// fixed. The back speed lies outside that run: its UP is even and its DOWN odd, and each has its
// own case.
enum TuningTag {
  kOpener = 10000,
  kObjSpeedUp = 10001,  // each value has an UP (odd) and a DOWN (even) tag, in the order of the rows below
  kStaminaDown = 10012,
  kSkillSwitch = 10013,
  kDrainCursor = 10014,
  kBossCursor = 10015,
  kBackSpeedUp = 10016,
  kBackSpeedDown = 10017,
};
constexpr int kPanelZ = 100;
constexpr int kLabelSize = 20;
constexpr int kSwitchSize = 18;
constexpr float kLabelX = 50;
constexpr float kCourseX0 = 200;
constexpr float kCourseStep = 50;
// These two heights match the "boss power" (270) and "reduce stamina" (410) rows. ShowTuningRows
// swaps the single row for the course figures at the same height, so move them together.
constexpr float kCourseBossY = 270;
constexpr float kCourseStaminaY = 410;
constexpr engine::Color3B kGreen{0, 255, 0};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kYellow{255, 255, 0};
constexpr engine::Color4B kCourseColour{255, 255, 255, 255};
constexpr engine::Color4B kCursorColour{255, 160, 0, 255};

struct RowPlace {
  const char* caption;
  float x, y;
};
// The value rows, in the order of MenuReady::Tuning::Row.
constexpr RowPlace kRows[] = {
    {"obj spd", kLabelX, 60},  {"jump base", kLabelX, 130},      {"jump add", kLabelX, 200},
    {"Back Spd", 250, 130},    {"boss power", kLabelX, 270},     {"boss hp", kLabelX, 340},
    {"boss no", kLabelX, 380}, {"reduce stamina", kLabelX, 410},
};
// The rows of the UP and DOWN items, from tag 10001 on.
constexpr float kStepRowsY[] = {80, 150, 220, 290, 360, 430};

// A menu item: a caption that answers a touch.
engine::Button* MenuItem(engine::Node* parent, const char* caption, int size, const engine::Color3B& colour, int tag,
                         engine::Vec2 at, MenuReady* menu) {
  auto* item = engine::Button::create();
  item->setTitleFontName(kUiFont);
  item->setTitleFontSize(static_cast<float>(size));
  item->setTitleText(caption);
  item->setTitleColor(colour);
  // The size is taken from the rendered title, so the font, size and text must be set first;
  // otherwise the item would not fit its caption.
  item->setContentSize(item->getTitleRenderer()->getContentSize());
  item->setPosition(at);
  item->setTag(tag);
  // The handler keeps a bare pointer to the menu and takes no reference; the items built below all
  // sit in that menu's own node tree. Only the end of a touch acts, so one tap makes one step.
  item->addTouchEventListener([menu](engine::Ref* sender, engine::TouchEventType type) {
    if (type == engine::TouchEventType::kEnded) menu->MenuCallback(sender);
  });
  parent->addChild(item);
  return item;
}

// Adds `step` to `value`; a decrease stops at 0.
void Step(int& value, int step) { value = std::max(0, value + step); }

}  // namespace

// The opener is a child of the menu and not of the panel, so each has its own visibility. A null
// tuning_.root means the panel is not built, which is what ShowTuningRows and UpdateTuningLabels
// test for.
void MenuReady::BuildTuningPanel() {
  auto* opener = MenuItem(this, "StageSetting", kLabelSize, kGreen, kOpener, {120, 690}, this);
  opener->setTitleOutline({0, 0, 0, 255}, 2);
  opener->setVisible(false);
  tuning_.opener = opener;

  tuning_.root = engine::Node::create();
  tuning_.root->setVisible(false);
  addChild(tuning_.root, kPanelZ);
  auto* shade = engine::DrawNode::create();
  const engine::Vec2 corners[] = {{20, 20}, {520, 20}, {520, 470}, {20, 470}};
  shade->drawPolygon(corners, 4, {0, 0, 0, 1}, 0, {0, 0, 0, 0});
  tuning_.root->addChild(shade);
  for (int row = 0; row < Tuning::kRows; ++row) {
    auto* label = AddLabelTTF(tuning_.root, kRows[row].caption, kLabelSize, {kRows[row].x, kRows[row].y});
    // Anchored at the left edge, so a row keeps its start and grows to the right when
    // UpdateTuningLabels appends the value.
    label->setAnchorPoint({0, 0.5f});
    tuning_.rows[row] = label;
  }
  for (int course = 0; course < kEndlessCourses; ++course) {
    // Course 0 stands at x 200 and course 5 at 450, which stays inside the shade's right edge at
    // 520.
    const float x = kCourseX0 + course * kCourseStep;
    tuning_.course_boss[course] = AddLabelTTF(tuning_.root, "0", kLabelSize, {x, kCourseBossY});
    tuning_.course_stamina[course] = AddLabelTTF(tuning_.root, "0", kLabelSize, {x, kCourseStaminaY});
  }
  // Six rows take two tags each: the row at y 80 gets 10001 and 10002, the one at 430 gets 10011
  // and 10012. A seventh row would run into kSkillSwitch at 10013.
  int tag = kObjSpeedUp;
  for (float y : kStepRowsY) {
    MenuItem(tuning_.root, "UP", kLabelSize, kYellow, tag++, {50, y}, this);
    MenuItem(tuning_.root, "DOWN", kLabelSize, kYellow, tag++, {130, y}, this);
  }
  MenuItem(tuning_.root, "CURSOR", kLabelSize, kYellow, kDrainCursor, {250, 430}, this);
  MenuItem(tuning_.root, "CURSOR", kLabelSize, kYellow, kBossCursor, {250, 290}, this);
  MenuItem(tuning_.root, "Up", kLabelSize, kYellow, kBackSpeedUp, {250, 150}, this);
  MenuItem(tuning_.root, "Down", kLabelSize, kYellow, kBackSpeedDown, {350, 150}, this);
  const bool on = GameManager::GetInstance()->skill_always_;
  tuning_.skill_switch = MenuItem(tuning_.root, on ? "Skill 100 Pct : On" : "Skill 100 Pct : Off", kSwitchSize,
                                  on ? kGreen : kRed, kSkillSwitch, {110, 510}, this);
}

// Boss power and stamina drain are one value each for a stage but one per course in endless mode,
// so exactly one of the two sets is shown.
void MenuReady::ShowTuningRows(bool endless) {
  if (!tuning_.root) return;
  tuning_.rows[Tuning::kBossPower]->setVisible(!endless);
  tuning_.rows[Tuning::kStamina]->setVisible(!endless);
  for (int course = 0; course < kEndlessCourses; ++course) {
    tuning_.course_boss[course]->setVisible(endless);
    tuning_.course_stamina[course]->setVisible(endless);
  }
}

// Edits the current stage, creature or course values in the game manager in place. The value
// labels are not touched here; they follow at the next UpdateTuningLabels. A sender that is null
// or no node is ignored.
void MenuReady::MenuCallback(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (!node) return;
  auto& game = *GameManager::GetInstance();
  const bool endless = game.game_mode_ != GAME_MODE_STAGE;
  const bool master = UserManager::GetInstance()->master_mode_;
  _stStageData& stage = game.cur_stage_;
  const int tag = node->getTag();
  switch (tag) {
    case kOpener: tuning_.root->setVisible(!tuning_.root->isVisible()); return;
    case kSkillSwitch: {
      game.skill_always_ = !game.skill_always_;
      auto* button = dynamic_cast<engine::Button*>(node);
      if (!button) return;
      button->setTitleText(game.skill_always_ ? "Skill 100 Pct : On" : "Skill 100 Pct : Off");
      button->setTitleColor(game.skill_always_ ? kGreen : kRed);
      return;
    }
    case kDrainCursor: tuning_.drain_cursor = (tuning_.drain_cursor + 1) % kEndlessCourses; return;
    case kBossCursor: tuning_.boss_cursor = (tuning_.boss_cursor + 1) % kEndlessCourses; return;
    // Step keeps the result at 0 or above: a speed of 5 lowered by 10 becomes 0, not -5.
    case kBackSpeedUp: return Step(stage.bg_speed, 10);
    case kBackSpeedDown: return Step(stage.bg_speed, -10);
    default: break;
  }
  // Without this check a stray tag would fall through to the default case below: 10018 would give
  // pair 8 and change the stamina drain.
  if (tag < kObjSpeedUp || tag > kStaminaDown) return;
  // Tag 10008, for example, is 7 past the first: 7 / 2 gives pair 3, the boss power, and the odd
  // remainder makes the sign -1.
  const int pair = (tag - kObjSpeedUp) / 2;  // 0 obj spd, 1 jump base, 2 jump add, 3 boss power, 4 boss hp, 5 drain
  const int sign = (tag - kObjSpeedUp) % 2 == 0 ? 1 : -1;
  switch (pair) {
    case 0: return Step(stage.map_speed, sign * 10);
    case 1: return Step(stage.jump_time, sign * 10);
    case 2: return Step(stage.extra_jump_time, sign * 10);
    case 3:
      // Step takes its value by reference, so this choice must name the stored variable itself; a
      // copy would lose the change.
      return Step(endless ? game.course_boss_power_[tuning_.boss_cursor] : game.cur_creature_.boss_value_a, sign * 10);
    case 4: return Step(game.cur_creature_.boss_value_b, sign * 100);
    default:
      if (endless) return Step(game.course_stamina_[tuning_.drain_cursor], sign * 50);
      // Master mode has a drain of its own. UpdateTuningLabels makes the same choice, so the
      // number shown is the one being changed.
      return Step(master ? stage.master_stamina_drain : stage.stamina_drain, sign * 50);
  }
}

void MenuReady::UpdateTuningLabels() {
  if (!tuning_.root) return;
  const auto& game = *GameManager::GetInstance();
  const _stStageData& stage = game.cur_stage_;
  const bool master = UserManager::GetInstance()->master_mode_;
  // Indexed by Tuning::Row, so the order must follow that enum and the captions in kRows. The
  // creature id under "boss no" is for display only, as no item steps it.
  const int values[Tuning::kRows] = {stage.map_speed,
                                     stage.jump_time,
                                     stage.extra_jump_time,
                                     stage.bg_speed,
                                     game.cur_creature_.boss_value_a,
                                     game.cur_creature_.boss_value_b,
                                     master ? stage.master_creature_id : stage.creature_id,
                                     master ? stage.master_stamina_drain : stage.stamina_drain};
  for (int row = 0; row < Tuning::kRows; ++row)
    tuning_.rows[row]->setString(FormatText("%s : %d", kRows[row].caption, values[row]));
  // The mode is read again on each update, so the rows follow a change between a stage and the
  // endless mode.
  ShowTuningRows(game.game_mode_ != GAME_MODE_STAGE);
  for (int course = 0; course < kEndlessCourses; ++course) {
    tuning_.course_boss[course]->setString(FormatText("%d", game.course_boss_power_[course]));
    // The cursor colour marks the course that the next boss power step will change; the drain has
    // its own cursor, so the two can stand on different courses.
    tuning_.course_boss[course]->setTextColor(course == tuning_.boss_cursor ? kCursorColour : kCourseColour);
    tuning_.course_stamina[course]->setString(FormatText("%d", game.course_stamina_[course]));
    tuning_.course_stamina[course]->setTextColor(course == tuning_.drain_cursor ? kCursorColour : kCourseColour);
  }
}

}  // namespace game
