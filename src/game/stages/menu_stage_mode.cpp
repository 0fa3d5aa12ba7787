// Building and refreshing the stage map; the touches, the marker and the chapter slides are in
// menu_stage_mode_touch.cpp, the effect queue in menu_stage_mode_effects.cpp.
#include "game/stages/menu_stage_mode.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/model/game_manager.h"
#include "game/model/tables/effects.h"
#include "game/model/tables/play.h"
#include "game/model/tables/text_keys.h"
#include "game/model/text_format.h"
#include "game/net/network_manager.h"
#include "game/stages/stage_rules.h"
#include "game/ui/get_string.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr const char* kPointEffectOn = "ui/stage_mode/hespin_point_effect_01.csb";
constexpr const char* kPointEffectOff = "ui/stage_mode/hespin_point_effect_02.csb";
constexpr const char* kLocationTap = "ui/stage_mode/hespin_location_tap.csb";
constexpr const char* kBottomBar = "ui/stage_mode/hespin_stage_mode_bottom.csb";
constexpr const char* kBonusPanel = "ui/popup/hespin_popup_09.csb";
constexpr const char* kBlank = "ui/blank/blank_bt.csb";
constexpr const char* kHeadSkeleton = "spine_card/dragon_head.json";
constexpr const char* kLocationSkeleton = "spine_card/dragon_location.json";
constexpr const char* kHeadAtlas = "spine_card/dragon_head.atlas";
constexpr const char* kDifficultySkeleton = "spine_effect/btn_difficulty.json";
constexpr const char* kDifficultyAtlas = "spine_effect/effect_UI.atlas";

// Pages count from 1, so page 3 gives a name ending in 03. BuildPage is the only caller, so the
// mode at the time of building fixes which set of layouts the map uses.
std::string PageFile(int page) {
  const bool reverse = GameManager::GetInstance()->reverse_mode_;
  return FormatText(reverse ? "ui/stage_mode/hespin_reverse_mode_%02d.csb" : "ui/stage_mode/hespin_stage_mode_%02d.csb",
                    page);
}

// Bottom-bar labels: each child path and its text.
struct BottomLabel {
  const char* path;
  int text;
};
// The table holds text keys instead of words; BuildBottomBar turns them into the current language
// when it builds the bar.
constexpr BottomLabel kBottomLabels[] = {
    {"bottom_bt_01/01", text::kDragon},
    {"bottom_bt_01/lb", text::kDragon},
    {"bottom_bt_02/01", text::kFairy},
    {"bottom_bt_02/lb", text::kFairy},
    {"bottom_bt_03/01", text::kArmor},
    {"bottom_bt_03/lb", text::kArmor},
    {"bottom_bt_08/01", text::kTreasure},
    {"bottom_bt_08/lb", text::kTreasure},
    {"bottom_bt_09/01", text::kAchievement},
    {"bottom_bt_09/lb", text::kAchievement},
    {"bottom_bt_11/01", text::kExplore},
    {"bottom_bt_11/lb", text::kExplore},
    {"bottom_bt_10/01", text::kFriend},
    {"bottom_bt_10/lb", text::kFriend},
    {"bottom_bt_06/bottom_bt_06/lb", text::kPrev},
    {"bottom_bt_07/bottom_bt_07/lb", text::kNext},
    {"bottom_bt_04/lb_01", text::kEndless},
    {"bt_01/lb", text::kGemShop},
    {"bt_02/lb_01", text::kMonthlyFixed},
    {"bt_06/lb_01", text::kGiftBox76},
    {"saleshop/lb_01", text::kDiscountShop},
    {"saleshop/lb_04", text::kDHMRemaining},
};

// The stage of each page whose first day mission hides a pair of decorations ("base_k" and "0k"), and the notice it
// hides as well (0 none).
struct Decoration {
  // Page and stage count from 1 as in the layout names; CheckEmoticonVisible takes one off each
  // before it indexes the user's missions.
  int page;
  int stage;
  int pair;
  int notice;
};
// {2, 4, 1, 2} means that the first mission of stage 2-4 hides "base_1" and "01" under "02_appear"
// and also "02_notice/02". {2, 20, 0, 1} has pair 0 and hides a notice only.
constexpr Decoration kDecorations[] = {
    {1, 4, 1, 0}, {1, 11, 2, 0}, {1, 14, 3, 0}, {2, 4, 1, 2},  {2, 5, 2, 0},  {2, 7, 3, 0},
    {2, 9, 4, 0}, {2, 11, 5, 0}, {2, 13, 6, 0}, {2, 15, 7, 0}, {2, 19, 8, 0}, {2, 20, 0, 1},
    {3, 2, 1, 0}, {3, 3, 2, 0},  {3, 7, 3, 1},  {3, 11, 4, 0}, {3, 12, 5, 0}, {3, 14, 6, 0},
    {4, 1, 1, 0}, {4, 2, 2, 0},  {4, 10, 3, 0}, {4, 12, 4, 0}, {5, 1, 1, 0},  {5, 2, 2, 0},
    {5, 9, 3, 0}, {5, 11, 4, 0}, {6, 1, 1, 0},  {6, 5, 2, 0},  {6, 8, 3, 0},
};

// The notices of each page that carry a Korean and an English face.
constexpr int kLanguageNotices[MenuStageMode::kChapterPages] = {3, 2, 1, 1, 1, 0};

// Accepts null because the layouts differ from page to page: a star, door or button that a page
// lacks stays null in its grid, and callers need no test of their own.
void SetVisible(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

// The map is returned with the reference that `new` gave it, so the caller owns it and must
// release it. If init fails, that reference is dropped here and the caller gets null.
MenuStageMode* MenuStageMode::createForMenuMap() {
  auto* map = new MenuStageMode();
  if (!map->init()) {
    map->release();
    return nullptr;
  }
  return map;
}

// The table's count is capped at kStageSlots, the width of the grids, so a loop below StageCount
// can index them directly. A chapter outside the built pages has no stages.
int MenuStageMode::StageCount(int chapter0) const {
  if (chapter0 < 0 || chapter0 >= chapter_count_) return 0;
  return std::min(GameManager::GetInstance()->chapter_stage_cnt_[chapter0], kStageSlots);
}

// A chapter without a strip counts as one page wide, which makes the scroll offset kPageWidth -
// width come out as 0.
float MenuStageMode::ContainerWidth(int chapter0) const {
  if (chapter0 < 0 || chapter0 >= chapter_count_ || !chapter_scroll_[chapter0]) return kPageWidth;
  return chapter_scroll_[chapter0]->getInnerContainerSize().width;
}

// Checked against the size of the grid and not against the stages in use, so a valid index can
// still give null where the layout has no button.
engine::Widget* MenuStageMode::DayButton(int chapter0, int stage0) const {
  if (chapter0 < 0 || chapter0 >= kChapterSlots || stage0 < 0 || stage0 >= kStageSlots) return nullptr;
  return day_btn_[chapter0][stage0];
}

engine::Widget* MenuStageMode::NightButton(int chapter0, int stage0) const {
  if (chapter0 < 0 || chapter0 >= kChapterSlots || stage0 < 0 || stage0 >= kStageSlots) return nullptr;
  return night_btn_[chapter0][stage0];
}

engine::ScrollView* MenuStageMode::Strip(int chapter0) const {
  return chapter0 >= 0 && chapter0 < chapter_count_ ? chapter_scroll_[chapter0] : nullptr;
}

// The button sits inside a scrolling strip on a movable page, so the result holds only until
// either moves. Without a button it is (0, 0), which a caller can't tell from a real position.
engine::Vec2 MenuStageMode::ButtonWorldPosition(int chapter0, int stage0, bool night) const {
  engine::Widget* button = night ? NightButton(chapter0, stage0) : DayButton(chapter0, stage0);
  if (!button || !button->getParent()) return {0, 0};
  return button->getParent()->convertToWorldSpace(button->getPosition());
}

engine::Vec2 MenuStageMode::MarkerPosition(int chapter0, int stage0, bool night) const {
  // The marker floats this far above its button: a button at (300, 200) puts it at (300, 262).
  constexpr float kMarkerLift = 62;
  const engine::Vec2 at = ButtonWorldPosition(chapter0, stage0, night);
  return {at.x, at.y + kMarkerLift};
}

// The indexes are not checked here, unlike in DayButton. Callers must pass a chapter and stage
// inside the user's tables and k from 0 to 2.
bool MenuStageMode::DayMissionCleared(int chapter0, int stage0, int k) const {
  const auto& user = *UserManager::GetInstance();
  return user.stage_mission_[chapter0][stage0][k];
}

bool MenuStageMode::NightUnlocked() const {
  // Night mode opens with the first mission of stage 1-7.
  return DayMissionCleared(0, 6, 0);
}

// The pages are built first, because the marker's home, the decorations and the boxes further down
// all read the strips and grids that BuildPage fills.
bool MenuStageMode::init() {
  if (!BaseMenuLayer::init(nullptr)) return false;
  auto& game = *GameManager::GetInstance();
  auto& user = *UserManager::GetInstance();

  for (const char* name : {"nightAni1", "nightAni2"}) {
    engine::Node* tree = engine::LayoutReader::load(kPointEffectOn);
    tree->setVisible(false);
    addChild(tree, 0, name);
  }
  // This count goes to the log only. The number of pages comes from kChapterPages, whatever the
  // table holds.
  int filled = 0;
  for (int c = 0; c < kChapterSlots; ++c)
    if (game.chapter_stage_cnt_[c] > 0) ++filled;
  engine::Log("stage map: {} chapters in the table, {} shown", filled, kChapterPages);
  // Must be set before BuildPage: StageCount and RelabelPage treat any chapter at or above this
  // count as absent, so the pages would come out without stages.
  chapter_count_ = kChapterPages;

  for (int page = 1; page <= chapter_count_; ++page) BuildPage(page);
  // Two decorations of the fourth page never show.
  if (chapter_scroll_[3]) {
    // Index 3 is page 4. Hiding the pair once is enough, since CheckEmoticonVisible only hides
    // decorations and doesn't bring any back.
    if (engine::Node* appear = chapter_scroll_[3]->getInnerContainer()->getChildByName("04_appear")) {
      SetVisible(appear->getChildByName("base_2"), false);
      SetVisible(appear->getChildByName("02"), false);
    }
  }

  // The z orders stack the map: pages at 1, this effect at 5, the head marker at 10, the location
  // taps at 20 with their arrows at 21, the bottom bar at 30, the difficulty effect at 31, the
  // bonus panel at 40 and the chapter banner at 50. A new layer has to fit into this order.
  master_fx_node_ = engine::Node::create();
  master_fx_node_->setPosition(640, 360);
  addChild(master_fx_node_, 5);
  const int master_rows[2] = {effect::kMasterBase1, effect::kMasterBase2};
  for (int i = 0; i < 2; ++i) {
    const _stSpineEffectData* row = FindSpineEffect(master_rows[i]);
    master_fx_[i] = engine::SkeletonAnimation::create(row ? row->json : "", row ? row->atlas : "");
    // The second skeleton is blended additively, so it brightens the first one beneath it instead
    // of covering it.
    if (i == 1) master_fx_[i]->setBlendMode(engine::BlendMode::kAdditive);
    master_fx_node_->addChild(master_fx_[i]);
  }

  engine::Node* taps = engine::LayoutReader::load(kLocationTap);
  addChild(taps, 20);
  location_tap_left_ = AddButtonStudio(taps, "location_tap_01", kLocateLeft,
                                       [this](engine::Ref* s, engine::TouchEventType t) { ButtonTouch(s, t); });
  location_tap_right_ = AddButtonStudio(taps, "location_tap_02", kLocateRight,
                                        [this](engine::Ref* s, engine::TouchEventType t) { ButtonTouch(s, t); });
  SetVisible(location_tap_left_, false);
  SetVisible(location_tap_right_, false);

  const std::string skin = user.GetHespinHeadSkinFile(user.equip_hespin_);
  head_marker_ = engine::SkeletonAnimation::create(kHeadSkeleton, kHeadAtlas);
  head_marker_->setPosition(640, 360);
  head_marker_->setAnimation(0, "idle", true);
  addChild(head_marker_, 10);
  arrow_right_ = engine::SkeletonAnimation::create(kLocationSkeleton, kHeadAtlas);
  arrow_right_->setAnimation(0, "right", true);
  arrow_right_->setPosition(1230, 360);
  arrow_left_ = engine::SkeletonAnimation::create(kLocationSkeleton, kHeadAtlas);
  arrow_left_->setAnimation(0, "left", true);
  arrow_left_->setPosition(50, 360);
  // refresh sets the skin again from equip_hespin_, so a hero equipped after the map was built
  // appears at the next refresh.
  head_marker_->setSkin(skin);
  arrow_right_->setVisible(false);
  arrow_left_->setVisible(false);
  addChild(arrow_right_, 21);
  addChild(arrow_left_, 21);

  BuildBottomBar();
  difficulty_fx_ = engine::SkeletonAnimation::create(kDifficultySkeleton, kDifficultyAtlas);
  difficulty_fx_->setPosition(608, 360);
  addChild(difficulty_fx_, 31);

  // Taken while the first strip still stands where its layout put it; after a scroll or a refresh
  // the same call could give another position.
  tuto_scroll_x_ = chapter_scroll_[0] ? chapter_scroll_[0]->getInnerContainer()->getPositionX() : 0;
  BuildChapterOpenBanner();
  BuildBonusPanel();
  CheckEmoticonVisible();
  schedule([this](float dt) { Update(dt); }, 0, "stage_map_update");

  // Every box is drawn once here, the opened ones included, because refresh leaves out the stages
  // in state 2.
  for (int c = 0; c < chapter_count_; ++c)
    for (int g = 0; g < StageCount(c); ++g) DrawBoxes(c, g);
  return true;
}

// Pages are numbered from 1 in layout names and from 0 in the grids, hence c. They are laid side
// by side, page 3 at twice the page width, until refresh shifts the row to the selected chapter.
void MenuStageMode::BuildPage(int page) {
  const int c = page - 1;
  auto& game = *GameManager::GetInstance();
  const std::string file = PageFile(page);
  engine::Node* tree = engine::LayoutReader::load(file);
  tree->setPosition(c * kPageWidth, 0);
  addChild(tree, 1);
  // Stored before RelabelPage runs, because that method looks the page up here and returns at once
  // when the entry is null.
  chapter_page_[c] = tree;
  RelabelPage(c);

  auto* strip = engine::LayoutChild<engine::ScrollView>(tree, FormatText("%02d_scrollview", page));
  chapter_scroll_[c] = strip;
  // A page without its strip stays on screen but gets no doors, labels or stage buttons. This is
  // why other methods test chapter_scroll_ before they use it.
  if (!strip) return;
  engine::Node* inner = strip->getInnerContainer();
  engine::LayoutReader::playTimeline(tree, FormatText("ani_chapter%d_1", page), true);
  engine::Node* title = inner->getChildByName(FormatText("%02d_title", page));
  if (game.reverse_mode_ && title) {
    if (engine::Node* base = title->getChildByName(FormatText("%02d_title_base", page))) {
      for (int lb : {5, 6}) AddTextStudio(base, FormatText("%02d_title_lb_%d", page, lb).c_str(), "-Reverse Mode-");
    }
  }
  if (engine::Node* background = inner->getChildByName(FormatText("%02d_background", page))) {
    // The first door belongs to this chapter and the second to the next one; refresh hides each
    // when the first stage of its chapter is open.
    chapter_door_[c][0] = background->getChildByName(FormatText("chapter_%d_door_01", page));
    chapter_door_[c][1] = background->getChildByName(FormatText("chapter_%d_door_02", page));
    night_look_[c] = background->getChildByName("night");
    backdrop_.AddPage(background, night_look_[c]);
  }
  if (engine::Node* next = inner->findByPath(FormatText("%02d_title/%02d_next_base", page, page))) {
    // The slots keep the layout's own numbers, so 0 and 1 stay unused. refresh writes the stars
    // owned into 4 and 5 and the stars needed into 6 and 7.
    for (int n = 2; n <= 7; ++n) {
      auto* label = dynamic_cast<engine::Text*>(next->getChildByName(FormatText("next_chapter_%d", n)));
      // The cast gives null both for a missing child and for one that is no text, so refresh has
      // to test each label before writing to it.
      next_chapter_lb_[c][n] = label;
      if (!label) continue;
      // Two fixed captions; the others count the stars.
      label->setString(n <= 3 ? "다음쳅터" : "");
    }
  }
  for (int g = 0; g < StageCount(c); ++g) BuildStage(c, g, inner);
}

// Fills the grid entries of one stage. Each of the three groups (day points, night points, boxes)
// is optional: where a page lacks one, its entries stay null and the refresh methods pass over
// them.
void MenuStageMode::BuildStage(int chapter0, int stage0, engine::Node* inner) {
  const int page = chapter0 + 1;
  const int s = stage0 + 1;
  auto& game = *GameManager::GetInstance();
  auto& user = *UserManager::GetInstance();
  const bool reverse = game.reverse_mode_;
  // The stage's index over all chapters. It is both the offset added to the tag bases and the
  // index into g_stage_data, so the two must keep the same numbering.
  const int global = GlobalStageIndex(game.chapter_stage_cnt_, chapter0, stage0);
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  const std::string number = StageNumberLabel(s);

  engine::Node* day = inner->getChildByName(FormatText("%02d_point", page));
  engine::Node* night = inner->getChildByName(FormatText("%02d_point_night", page));
  engine::Node* boxes = inner->getChildByName(FormatText("%02d_box", page));

  if (day) {
    auto* on = AddButtonStudio(day, FormatText("%02d_bt_%d_on", page, s).c_str(), kDayStageTagBase + global, handler);
    day_btn_[chapter0][stage0] = on;
    if (on) {
      engine::Node* stars = on->getChildByName(FormatText("%d_star_base", s));
      for (int k = 0; k < 3; ++k) {
        day_star_[chapter0][stage0][k] = stars ? stars->getChildByName(FormatText("%d_s%d", s, k + 1)) : nullptr;
        // Outside reverse mode all three stars start visible; RefreshDayButtons then leaves only
        // as many as there are cleared missions. In reverse mode none is shown.
        SetVisible(day_star_[chapter0][stage0][k], !reverse);
      }
      for (int lb : {1, 2}) AddTextStudio(on, FormatText("%d_lb_%d", s, lb).c_str(), number.c_str());
    }
    auto* off =
        AddButtonStudio(day, FormatText("%02d_bt_%d_off", page, s).c_str(), kLockedStageTagBase + global, handler);
    day_btn_off_[chapter0][stage0] = off;
    if (off)
      for (int lb : {3, 4}) AddTextStudio(off, FormatText("%d_lb_%d", s, lb).c_str(), number.c_str());
    const bool open = user.stage_open_[chapter0][stage0] != 0;
    SetVisible(on, open || reverse);
    SetVisible(off, !open && !reverse);
  }

  // Not every stage has a night button; the grids hold null for those.
  if (night) {
    // The child is looked up first because the effect is centred with the button's own size, which
    // needs a button that exists.
    if (night->getChildByName(FormatText("bt_%d_on", s))) {
      auto* on = AddButtonStudio(night, FormatText("bt_%d_on", s).c_str(), kNightStageTagBase + global, handler);
      night_btn_[chapter0][stage0] = on;
      engine::Node* fx = engine::LayoutReader::load(kPointEffectOn);
      fx->setAnchorPoint({0.5f, 0.5f});
      fx->setPosition(on->getContentSize().width / 2, on->getContentSize().height / 2);
      fx->setVisible(false);
      // The negative z order puts the glow behind the button's face.
      on->addChild(fx, -1);
      engine::LayoutReader::playTimeline(fx, "effect_01", true);
      night_btn_fx_[chapter0][stage0] = fx;
      engine::Node* stars = on->getChildByName("star_base");
      for (int k = 0; k < 3; ++k) {
        night_star_[chapter0][stage0][k] = stars ? stars->getChildByName(FormatText("s%d", k + 1)) : nullptr;
        SetVisible(night_star_[chapter0][stage0][k], !reverse);
      }
    }
    if (night->getChildByName(FormatText("bt_%d_off", s))) {
      // A stage's locked night button gets the same tag as its locked day button, so the tag alone
      // doesn't tell the touch handler which of the two was tapped.
      auto* off = AddButtonStudio(night, FormatText("bt_%d_off", s).c_str(), kLockedStageTagBase + global, handler);
      night_btn_off_[chapter0][stage0] = off;
      engine::Node* ani = engine::LayoutReader::load(kPointEffectOff);
      ani->setPosition(off->getContentSize().width / 2, off->getContentSize().height / 2);
      ani->setVisible(false);
      off->addChild(ani, 1);
      // The timeline is kept apart from its node so that RefreshNightButtons can play "effect_02"
      // later. It may be null, in which case the node is still stored but has nothing to play.
      night_off_timeline_[chapter0][stage0] = engine::LayoutReader::timeline(kPointEffectOff);
      if (night_off_timeline_[chapter0][stage0]) ani->runAction(night_off_timeline_[chapter0][stage0]);
      night_off_ani_[chapter0][stage0] = ani;
    }
  }

  // Only stages flagged in the table carry a chest. For the others both entries stay null and
  // DrawBoxes returns at once.
  if (boxes && g_stage_data[global].box_flag) {
    box_closed_[chapter0][stage0] = boxes->getChildByName(FormatText("%02d_box_l_%02d", page, s));
    box_open_[chapter0][stage0] = boxes->getChildByName(FormatText("%02d_box_l_%02d_open", page, s));
  }
}

void MenuStageMode::BuildBottomBar() {
  bottom_bar_ = engine::LayoutReader::load(kBottomBar);
  addChild(bottom_bar_, 30);
  for (const BottomLabel& label : kBottomLabels) AddTextStudio(bottom_bar_, label.path, GetString(label.text));
  AddTextStudio(bottom_bar_, "saleshop/lb_03", "");
  auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  struct Binding {
    const char* name;
    int tag;
  };
  constexpr Binding kBindings[] = {
      {"bottom_bt_01", kHespinShop},  {"bottom_bt_02", kPetShop},  {"bottom_bt_03", kWeaponShop},
      {"bt_01", kMainShop},           {"bottom_bt_04", kEndless},  {"bottom_bt_06", kPrevChapter},
      {"bottom_bt_07", kNextChapter}, {"bottom_bt_08", kTreasure}, {"bottom_bt_09", kAchievement},
      {"bottom_bt_11", kExplore},     {"bottom_bt_10", kFriend},   {"bt_02", kMonthly},
      {"bottom_bt_12", kColosseum},   {"saleshop", kSaleShop},     {"bt_06", kGiftBox},
  };
  // All the buttons share one handler and are told apart by tag. Three are also kept as members,
  // so that code outside this loop can reach them; the others are dropped after binding.
  for (const Binding& binding : kBindings) {
    engine::Widget* button = AddButtonStudio(bottom_bar_, binding.name, binding.tag, handler);
    if (binding.tag == kPrevChapter) prev_chapter_btn_ = button;
    if (binding.tag == kNextChapter) next_chapter_btn_ = button;
    if (binding.tag == kSaleShop) sale_shop_btn_ = button;
  }
  engine::LayoutReader::playTimeline(bottom_bar_, "ani_stage_1", true);
  if (engine::Node* achievement = bottom_bar_->getChildByName("bottom_bt_09")) {
    new_badge_ = engine::Sprite::create("etc/new_01.png");
    // The badge is optional: if its image gives no sprite, new_badge_ stays null, so later users
    // must test it.
    if (new_badge_) {
      new_badge_->setPosition(83, 74);
      achievement->addChild(new_badge_, 5);
    }
  }
  chapter_star_label_ = AddTextStudio(bottom_bar_, "Text_1");
  // Chapter 0 has nothing before it, so the button for the previous chapter starts hidden there.
  SetVisible(prev_chapter_btn_, UserManager::GetInstance()->last_sel_chapter_ != 0);
}

// Builds the panel once and hidden. Its title, icon and message are fixed to diamonds here;
// "lb_03" is left blank. All parts hang under bonus_panel_, so that node's visibility alone opens
// and closes the panel.
void MenuStageMode::BuildBonusPanel() {
  bonus_panel_ = engine::Node::create();
  bonus_panel_->setVisible(false);
  addChild(bonus_panel_, 40);
  bonus_panel_->addChild(engine::LayoutReader::load(kBlank));
  engine::Node* tree = engine::LayoutReader::load(kBonusPanel);
  bonus_panel_->addChild(tree);
  AddButtonStudio(tree, "bt_01", kBonusPanelOk,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
  AddTextStudio(tree, "lb_03", "");
  AddTextStudio(tree, "lb_01", GetString(text::kTreasureChestIsOpen551));
  SetVisible(tree->getChildByName("icon_a1"), true);
  auto& user = *UserManager::GetInstance();
  if (engine::Sprite* icon = user.getGoodsIcon(user.getGoodsInfoId(GOODS_DIAMOND))) {
    icon->setPosition(640, 445);
    tree->addChild(icon, 3);
  }
  AddTextStudio(tree, "lb_04", GetString(text::kYouGotDiamonds));
  SetVisible(tree->getChildByName("lb_05"), false);
}

// Only an empty, hidden holder is made here. With cascading opacity, a fade on the holder also
// fades whatever is put into it.
void MenuStageMode::BuildChapterOpenBanner() {
  chapter_open_holder_ = engine::Node::create();
  chapter_open_holder_->setVisible(false);
  chapter_open_holder_->setCascadeOpacityEnabled(true);
  addChild(chapter_open_holder_, 50);
}

// Shows exactly one of the two chest pictures. stage_open_ holds 0 for a locked stage, and 2 means
// that the chest has been opened; every other value, 0 included, shows the closed chest with its
// idle effect.
void MenuStageMode::DrawBoxes(int chapter0, int stage0) {
  engine::Node* closed = box_closed_[chapter0][stage0];
  engine::Node* open = box_open_[chapter0][stage0];
  if (!closed && !open) return;
  if (UserManager::GetInstance()->stage_open_[chapter0][stage0] == 2) {
    SetVisible(closed, false);
    SetVisible(open, true);
    return;
  }
  SetVisible(open, false);
  if (!closed) return;
  closed->setVisible(true);
  // Clears the idle effect of an earlier call. refresh comes here again for each unopened chest,
  // and without this the effects would pile up on one node.
  closed->removeAllChildren();
  AddEffect(closed, effect::kTreasureBoxIdle, 46, 46, 0, true, 1, 0);
}

void MenuStageMode::RelabelPage(int chapter0) {
  engine::Node* tree = chapter0 >= 0 && chapter0 < chapter_count_ ? chapter_page_[chapter0] : nullptr;
  if (!tree) return;
  const int page = chapter0 + 1;
  engine::Node* inner = chapter_scroll_[chapter0] ? chapter_scroll_[chapter0]->getInnerContainer() : tree;
  const bool english = GameManager::GetInstance()->language_flag_ == 1;
  // Only English needs a change: for any other language flag the faces stay as the layout has
  // them.
  if (english) {
    if (engine::Node* title = inner->getChildByName(FormatText("%02d_title", page))) {
      SetVisible(title->getChildByName(FormatText("%02d_title_base_ko", page)), false);
      SetVisible(title->getChildByName(FormatText("%02d_title_base_en", page)), true);
    }
    if (engine::Node* notices = inner->getChildByName(FormatText("%02d_notice", page))) {
      // The table gives how many notices of this page have two faces. Page 1 has 3, so "01" to
      // "03" are switched; the last page has 0 and the loop does nothing.
      for (int n = 1; n <= kLanguageNotices[chapter0]; ++n) {
        if (engine::Node* notice = notices->getChildByName(FormatText("%02d", n))) {
          SetVisible(notice->getChildByName("ko"), false);
          SetVisible(notice->getChildByName("en"), true);
        }
      }
    }
  }
  if (page == 4) {
    if (engine::Node* next = inner->findByPath("04_title/04_next_base")) {
      AddTextStudio(next, "next_chapter_2", "");
      AddTextStudio(next, "next_chapter_3", "");
    }
  }
  // The node's name carries a fixed page number, 06, so it has to change together with
  // kChapterPages.
  if (page == kChapterPages) {
    if (engine::Node* lock = inner->getChildByName("06_cloud_lock")) {
      AddTextStudio(lock, "Text_1", GetString(text::kNextChapter));
      AddTextStudio(lock, "Text_1_0", GetString(text::kScheduledForUpdate));
    }
  }
}

void MenuStageMode::refresh() {
  auto& user = *UserManager::GetInstance();
  auto& game = *GameManager::GetInstance();
  // The request goes out first and its answer comes through the callback; the rest of the refresh
  // doesn't wait for it and works from the data already held.
  Network().SendRequest(REQ_SHOW_LOBBY, "", WhileAlive(this, &MenuStageMode::HttpRequest_SaleShopCheck_Callback));

  for (int c = 0; c < chapter_count_; ++c) {
    // Both doors are shown again before the progress is applied, so the result doesn't depend on
    // the previous refresh. Once chapter 2 is open, page 1 loses its second door and page 2 its
    // first.
    for (engine::Node* door : chapter_door_[c]) SetVisible(door, true);
    if (user.stage_open_[c][0] > 0) SetVisible(chapter_door_[c][0], false);
    if (c < kChapterPages - 1 && user.stage_open_[c + 1][0] > 0) SetVisible(chapter_door_[c][1], false);
    auto label = [&](int n) { return next_chapter_lb_[c][n]; };
    if (c < kChapterPages - 1) {
      const int need = game.chapter_star_need_[c];
      // Capped at the need, so a player with 42 stars and a need of 30 sees 30 and /30, not 42.
      const int have = std::min(need, user.star_);
      for (int n : {4, 5})
        if (label(n)) label(n)->setString(FormatText("%d", have));
      for (int n : {6, 7})
        if (label(n)) label(n)->setString(FormatText("/%d", need));
      // Label 5 alone turns red while stars are lacking. The capped value works for the test, as
      // it is below the need exactly when the real count is.
      if (label(5))
        label(5)->setTextColor(have < need ? engine::Color4B{255, 0, 0, 255} : engine::Color4B{255, 255, 255, 255});
    } else {
      // The last chapter leads to no other, so it shows the full star count uncapped and an
      // open-ended need.
      for (int n : {4, 5})
        if (label(n)) label(n)->setString(FormatText("%d", user.star_));
      for (int n : {6, 7})
        if (label(n)) label(n)->setString("/ ???");
    }
    for (int g = 0; g < StageCount(c); ++g) {
      RefreshNightButtons(c, g);
      RefreshDayButtons(c, g);
      if (user.stage_open_[c][g] != 2) DrawBoxes(c, g);
    }
  }

  user.LoadLastStage();
  // The saved chapter is used as an array index from here on, so it is forced into range: a saved
  // 9 with six pages becomes 5.
  user.last_sel_chapter_ = std::clamp(user.last_sel_chapter_, 0, chapter_count_ - 1);
  for (int c = 0; c < chapter_count_; ++c) {
    // The selected page lands at x 0 and the others keep their order around it: with chapter index
    // 2 selected, index 0 stands two page widths to the left and index 3 one to the right.
    if (chapter_page_[c]) chapter_page_[c]->setPosition((c - user.last_sel_chapter_) * kPageWidth, 0);
    // Pages to the left are scrolled to their right end, the side next to the selected page. With
    // a page width of 1280, a container 3000 wide would be put at -1720.
    if (c < user.last_sel_chapter_ && chapter_scroll_[c])
      chapter_scroll_[c]->getInnerContainer()->setPositionX(kPageWidth - ContainerWidth(c));
  }
  game.chapter_master_mode_[user.last_sel_chapter_] = user.master_mode_;
  ShowNightLook(user.master_mode_);
  if (user.master_mode_) {
    SetMasterModeInOutEft(true);
  } else {
    user.PlayModeBgm();
  }

  head_sel_chapter_ = user.last_sel_chapter_;
  // The marker falls back to the first stage when the saved tag matches no button of the selected
  // chapter.
  hespin_head_sel_btn = 0;
  if (user.last_sel_btn_ > 99) {
    const bool night = user.master_mode_ && IsNightStageTag(user.last_sel_btn_);
    const int index = FindButtonIndex(user.last_sel_chapter_, user.last_sel_btn_, night);
    if (index >= 0) hespin_head_sel_btn = index;
  }
  // Master mode alone isn't enough, because not every stage has a night button. Where it is
  // missing, the marker goes to the day button of the same stage.
  const bool night_marker = user.master_mode_ && NightButton(head_sel_chapter_, hespin_head_sel_btn);
  // Has to come after the pages and strips have been moved above, because the position is measured
  // in world space.
  head_marker_->setPosition(MarkerPosition(head_sel_chapter_, hespin_head_sel_btn, night_marker));
  // The arrows are plain; only the marker wears the hero's head.
  head_marker_->setSkin(user.GetHespinHeadSkinFile(user.equip_hespin_));
  UpdateChapterStarLabel();
  CheckEmoticonVisible();
}

// The open and locked buttons exclude each other. The glow stays only while the stage is open and
// its first mission is not yet cleared, which marks what is left to play.
void MenuStageMode::RefreshNightButtons(int c, int g) {
  auto& user = *UserManager::GetInstance();
  engine::Widget* on = night_btn_[c][g];
  engine::Widget* off = night_btn_off_[c][g];
  const bool open = user.stage_open_master_[c][g] != 0;
  SetVisible(on, open);
  SetVisible(off, !open);
  SetVisible(night_btn_fx_[c][g], open);
  if (user.stage_mission_master_[c][g][0]) {
    SetVisible(night_btn_fx_[c][g], false);
    SetVisible(night_off_ani_[c][g], false);
    if (user.new_master_stage_[c][g]) {
      // The flag is used up before the effect is played, so the animation runs once and the next
      // refresh leaves it hidden.
      user.new_master_stage_[c][g] = false;
      if (engine::Node* ani = night_off_ani_[c][g]) {
        ani->setVisible(true);
        if (engine::Timeline* timeline = night_off_timeline_[c][g]) timeline->play("effect_02", false);
      }
    }
  }
  // Night stages at or past index kLastNumberedStage light no stars, whatever missions are
  // cleared.
  const int lit = g < kLastNumberedStage ? ClearedMissions(user.stage_mission_master_[c][g]) : 0;
  for (int k = 0; k < 3; ++k) SetVisible(night_star_[c][g][k], k < lit && !GameManager::GetInstance()->reverse_mode_);
}

void MenuStageMode::RefreshDayButtons(int c, int g) {
  auto& user = *UserManager::GetInstance();
  const bool open = user.stage_open_[c][g] != 0;
  SetVisible(day_btn_[c][g], open);
  SetVisible(day_btn_off_[c][g], !open);
  // Stars light from the first by count and not by mission: clearing missions 1 and 3 lights the
  // first two stars.
  const int lit = ClearedMissions(user.stage_mission_[c][g]);
  for (int k = 0; k < 3; ++k) SetVisible(day_star_[c][g][k], k < lit && !GameManager::GetInstance()->reverse_mode_);
  // Notices of the first two pages that go with the first cleared mission of their stage.
  struct Notice {
    int chapter0, stage0;
    const char* path;
  };
  // Indexes count from 0 here, unlike in kDecorations: {0, 4} is stage 1-5 and {1, 19} is stage
  // 2-20.
  constexpr Notice kNotices[] = {{0, 4, "01_notice/01"},
                                 {0, 7, "01_notice/02"},
                                 {0, 10, "01_notice/03"},
                                 {0, 17, "01_notice/04"},
                                 {1, 19, "02_notice/01"}};
  for (const Notice& notice : kNotices) {
    if (notice.chapter0 != c || notice.stage0 != g || !chapter_scroll_[c]) continue;
    // Any of the three missions is enough to hide the notice, whereas CheckEmoticonVisible looks
    // at the first mission only.
    const bool any = user.stage_mission_[c][g][0] || user.stage_mission_[c][g][1] || user.stage_mission_[c][g][2];
    if (any) SetVisible(chapter_scroll_[c]->getInnerContainer()->findByPath(notice.path), false);
  }
}

// Switches the look of every page and not just the selected one, so a neighbouring page already
// matches when it slides in.
void MenuStageMode::ShowNightLook(bool night) {
  for (engine::Node* look : night_look_) SetVisible(look, night);
  backdrop_.Sync(kPageWidth, 0);
}

// Counts the day missions of the selected chapter only; night missions don't add to it. Each stage
// gives up to 3, so 17 cleared missions in a chapter of 20 stages read "17/60".
void MenuStageMode::UpdateChapterStarLabel() {
  auto& user = *UserManager::GetInstance();
  const int c = user.last_sel_chapter_;
  int have = 0;
  for (int g = 0; g < StageCount(c); ++g) have += ClearedMissions(user.stage_mission_[c][g]);
  if (chapter_star_label_) chapter_star_label_->setString(FormatText("%d/%d", have, 3 * StageCount(c)));
}

// Works in one direction: it hides what a cleared first mission removes and shows nothing again.
// That makes it harmless to repeat, and both init and refresh call it.
void MenuStageMode::CheckEmoticonVisible() {
  for (const Decoration& row : kDecorations) {
    const int c = row.page - 1;
    if (!chapter_scroll_[c] || !DayMissionCleared(c, row.stage - 1, 0)) continue;
    engine::Node* inner = chapter_scroll_[c]->getInnerContainer();
    if (row.pair > 0) {
      if (engine::Node* appear = inner->getChildByName(FormatText("%02d_appear", row.page))) {
        SetVisible(appear->getChildByName(FormatText("base_%d", row.pair)), false);
        SetVisible(appear->getChildByName(FormatText("%02d", row.pair)), false);
      }
    }
    if (row.notice > 0) SetVisible(inner->findByPath(FormatText("%02d_notice/%02d", row.page, row.notice)), false);
  }
}

// Tags hold the index over all chapters, so the place within a chapter is found by comparing tags.
// The result is -1 for an unknown chapter or a tag that the chosen grid, day or night, doesn't
// have.
int MenuStageMode::FindButtonIndex(int chapter0, int tag, bool night) const {
  if (chapter0 < 0 || chapter0 >= chapter_count_) return -1;
  for (int g = 0; g < StageCount(chapter0); ++g) {
    engine::Widget* button = night ? night_btn_[chapter0][g] : day_btn_[chapter0][g];
    if (button && button->getTag() == tag) return g;
  }
  return -1;
}

// The same search, giving the button itself; null stands for the -1 of FindButtonIndex.
engine::Widget* MenuStageMode::FindButton(int chapter0, int tag, bool night) const {
  const int index = FindButtonIndex(chapter0, tag, night);
  return index < 0 ? nullptr : (night ? night_btn_[chapter0][index] : day_btn_[chapter0][index]);
}

}  // namespace game
