/*
 * Sets up an exploration team through a main popup that opens an area chooser and a hero grid
 * above itself. The three share one base, which shows a single part of the common layout and
 * handles leaving. Choices are not passed between popups: they are written straight into the
 * player's record of the edited team, and a chooser that leaves refreshes its opener, which reads
 * the record again. Sending checks area, leader and grade, then makes two requests in turn, one to
 * send the team and one to fetch the exploration state, before the popup closes.
 */
#include "game/collection/explore/explore_team_popups.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/render/clipping_node.h"
#include "engine/render/draw_node.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/layout_reader.h"
#include "game/collection/collection_ui.h"
#include "game/collection/explore/explore_common.h"
#include "game/model/tables/equipment.h"
#include "game/model/tables/texts.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/rscroll_view_controller.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr const char* kBlankLayout = "ui/blank/blank_bt.csb";
// The sibling parts of the shared layout. InitPart() shows one and hides the others, so a part
// absent from this list would keep the visibility the layout gives it.
constexpr const char* kParts[] = {"ex_popup_01", "ex_popup_02", "ex_popup_03", "ex_popup_04",
                                  "ex_popup_05", "ex_popup_06", "ex_result"};
// The node whose children are named after the area numbers; refresh() shows the chosen area's
// child.
constexpr const char* kAreaIcons = "04";
// The frames in slot order; slot 0 is the leader's.
constexpr const char* kMemberFrames[3] = {"06", "07", "08"};
constexpr engine::Color3B kBusyTint{100, 100, 100};
constexpr float kItemSide = 120;
constexpr float kPartDim = 0.5f;
// The hero grid: six a row, 130 points apart, under a clipped view of the list frame.
constexpr int kGridColumns = 6;
constexpr float kGridStep = 130;
constexpr float kGridLeft = 100;

UserManager& User() { return Player(); }
_stExploreTeamData& EditedTeam() {
  UserManager& user = User();
  // The clamp keeps an index outside the teams from reaching past the array. The reference is to
  // the live record, so writing through it changes the team at once.
  return user.explore_teams_[std::clamp(user.explore_team_idx_, 0, kExploreTeams - 1)];
}

// An empty slot (-1) or a row outside the table gives -1, which ranks below rarity 0 in the grade
// comparisons.
int HeroRarity(int row) { return row >= 0 && row < kHespinCount ? g_hespin_data[row].rarity : -1; }

// "You need A Grade or higher leader ..." for the edited team's area.
std::string GradeRefusal(int text_id) {
  const _stExploreAreaData* area = ExploreArea(EditedTeam().area);
  // Without an area there is no grade or name to fill in, so the text is returned unformatted.
  if (!area) return GetString(text_id);
  return FormatText(GetString(text_id), GradeLetters(area->leader_grade), std::string(area->name));
}

void Refuse(engine::Node* host, const std::string& text) { AddMsgBox(host, text.c_str(), 0); }

// Tints a tree and everything in it.
void Tint(engine::Node* node, const engine::Color3B& color) {
  node->setColor(color);
  for (const auto& child : node->getChildren()) Tint(child.get(), color);
}

int TagOf(engine::Ref* sender) { return dynamic_cast<engine::Node*>(sender)->getTag(); }

void PutCentred(engine::Node* frame, engine::Node* item) {
  if (!frame || !item) return;
  // Drops the previous occupant, found by the shared icon tag, so that repeated refreshes do not
  // pile up items.
  frame->removeChildByTag(kIconTag);
  const engine::Size size = frame->getContentSize();
  const engine::Size own = item->getContentSize();
  // A grid cell is larger than a team's place: it shrinks to fit, so that it stays clear of the labels around it.
  const float scale =
      own.width > 0 && own.height > 0 ? std::min({1.0f, size.width / own.width, size.height / own.height}) : 1.0f;
  // A 120 by 120 item in a 90 by 100 frame gets min(1, 0.75, 0.83) = 0.75. It then measures 90 by
  // 90 and its lower left corner goes to (0, 5). Smaller items are never enlarged.
  item->setScale(scale);
  item->setPosition(size.width / 2 - own.width * scale / 2, size.height / 2 - own.height * scale / 2);
  frame->addChild(item, 0, kIconTag);
}

}  // namespace

// --- The common ground.

ExplorePartPopup::~ExplorePartPopup() {
  // Repeats what close() does, for a popup that is destroyed without passing through it.
  ArtifactMgr& holdings = Holdings();
  holdings.multi_select_ = false;
  Forget(holdings.current_popup_, this);
}

void ExplorePartPopup::close() {
  ArtifactMgr& holdings = Holdings();
  holdings.multi_select_ = false;
  Forget(holdings.current_popup_, this);
  BasePopupLayer::close();
}

// Must succeed before Part() is used. It returns false when the layout lacks the named part, and
// the init methods here stop at that.
bool ExplorePartPopup::InitPart(const char* part) {
  if (!BasePopupLayer::init()) return false;
  Holdings().current_popup_.reset(this);
  addChild(engine::LayoutReader::load(kBlankLayout));
  // The screen beneath stands back, so that its title and close button do not read as this popup's.
  addChild(CreateDimBackground(kPartDim));
  engine::Node* tree = engine::LayoutReader::load(kExplorePopupLayout);
  addChild(tree);
  for (const char* name : kParts) {
    // The string_view makes this a comparison of the text and not of two pointers.
    if (engine::Node* child = tree->getChildByName(name)) child->setVisible(std::string_view(name) == part);
  }
  part_ = tree->getChildByName(part);
  return part_ != nullptr;
}

void ExplorePartPopup::RefreshOpenerAndLeave() {
  // The opener is held weakly and may be gone by now. It is refreshed before this popup leaves, so
  // it already shows the new choices when uncovered.
  if (BasePopupLayer* opener = opener_.get()) opener->refresh();
  ArtifactMgr& holdings = Holdings();
  holdings.multi_select_ = false;
  Forget(holdings.current_popup_, this);
  // Comes last because leaving the parent can release this popup; callers likewise return straight
  // after this method and touch no member.
  removeFromParent();
}

void ExplorePartPopup::Bind(engine::Node* tree, const char* name, int tag) {
  // The tag given here is what ButtonTouch() later reads back from the sender to tell the buttons
  // apart.
  AddButtonStudio(tree, name, tag,
                  [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); });
}

// --- Team set-up.

bool ExploreTeamSettingPopup::init() {
  if (!InitPart("ex_popup_01")) return false;
  Bind(Part(), "close", kClose);
  Bind(Part(), "bt_01", kArea);
  Bind(Part(), "bt_02", kHeroes);
  Bind(Part(), "bt_03", kSend);
  refresh();
  return true;
}

// Redraws everything from the team's record. The choosers call it through their opener when they
// leave, and it also runs after a failed request.
void ExploreTeamSettingPopup::refresh() {
  engine::Node* part = Part();
  const _stExploreTeamData& team = EditedTeam();
  for (int area = 1; area <= kExploreAreaCount; ++area) {
    if (engine::Node* icon = part->findByPath(fmt::format("{}/{}", kAreaIcons, area)))
      icon->setVisible(area == team.area);
  }
  for (int slot = 0; slot < 3; ++slot) {
    engine::Node* frame = part->getChildByName(kMemberFrames[slot]);
    if (!frame) continue;
    // Done before the check for an empty slot, so a hero who was taken out disappears from the
    // frame.
    frame->removeChildByTag(kIconTag);
    if (team.member[slot] < 0) continue;
    if (DragonSelectItem* item = DragonSelectItem::create(team.member[slot])) {
      // The cell marks itself as selected because its hero is in this team; here it is only a
      // picture, so the mark is taken off.
      item->SelectChange(false);
      PutCentred(frame, item);
    }
  }
  const _stExploreAreaData* area = ExploreArea(team.area);
  // Teams are counted from 0 in the data and from 1 on screen: index 0 reads as team 1.
  AddTextStudio(part, "lb_01", area ? fmt::format("{}번 원정대", User().explore_team_idx_ + 1).c_str() : "");
  AddTextStudio(part, "lb_03", area ? fmt::format("[지역 {}]", team.area).c_str() : "");
  AddTextStudio(part, "lb_04", area ? std::string(area->name).c_str() : "");
  AddTextStudio(part, "lb_05", area ? fmt::format("소요시간 {}분", area->minutes).c_str() : "");
  // The badge of the former area is hidden first, otherwise two grades could show at once after a
  // change of area.
  if (engine::Node* before = shown_grade_icon_.get()) before->setVisible(false);
  shown_grade_icon_.reset(area ? ShowGradeBadge(part, area->leader_grade) : nullptr);
  if (!area) ShowGradeBadge(part, 0)->setVisible(false);
}

void ExploreTeamSettingPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const int tag = TagOf(sender);
  engine::Log("tag={}", tag);
  if (InExploreTuto()) {
    // During the tutorial a button works only if its own step is admitted. Close has no step here,
    // so it stays shut until the tutorial is over.
    const bool admitted = (tag == kArea && ExploreTutoAdmits(kTutoStepAreaButton)) ||
                          (tag == kHeroes && ExploreTutoAdmits(kTutoStepHeroesButton)) ||
                          (tag == kSend && ExploreTutoAdmits(kTutoStepSend));
    if (!admitted) return;
  }
  if (sent_ != -1) return;
  _stExploreTeamData& team = EditedTeam();
  switch (tag) {
    case kClose:
      SoundManager::GetInstance()->PlayEffect(kSoundClose);
      // Leaving by close abandons the set-up. The choosers have already written area and heroes
      // into the record, so it is reset before the opener redraws.
      team = _stExploreTeamData{};
      return RefreshOpenerAndLeave();
    case kArea:
      if (auto* popup = ExploreSelectAreaPopup::create()) {
        popup->opener_.reset(this);
        ShowOnScene(popup, kSoundPopupOpen);
      }
      return;
    case kHeroes:
      // The area comes first, because the grade its leader needs decides which heroes may lead.
      if (!ExploreArea(team.area)) return Refuse(this, GetString(text::kYouDidNotSelectExploration));
      if (auto* popup = ExploreSelectDragonPopup::create()) {
        popup->opener_.reset(this);
        ShowOnScene(popup, kSoundPopupOpen);
      }
      return;
    case kSend: {
      const _stExploreAreaData* area = ExploreArea(team.area);
      if (!area) return Refuse(this, GetString(text::kYouDidNotSelectExploration));
      if (team.member[0] < 0) return Refuse(this, GetString(text::kYouDidNotSelectA));
      // Checked again at sending, since the area can be changed after the heroes were picked and
      // may then ask for a higher grade than the leader has.
      if (HeroRarity(team.member[0]) < area->leader_grade) {
        return Refuse(this, GradeRefusal(text::kYouNeedGradeOrHigher483));
      }
      return Send(REQ_SEND_EXPLORE);
    }
    default: return;
  }
}

void ExploreTeamSettingPopup::Send(int request) {
  InProgress(true);
  sent_ = request;
  // The callback is tied to this popup's life, as the popup can be gone when the answer comes.
  Network().SendRequest(request, "", WhileAlive(this, &ExploreTeamSettingPopup::HttpRequestCallback));
}

void ExploreTeamSettingPopup::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  const int answered = sent_;
  sent_ = -1;
  if (!AnswerOk(Network().HttpRequestCallback(client, response))) return refresh();
  // The accepted send is followed by a request for the exploration state; the popup leaves only on
  // that second answer. If either fails it stays open and redraws.
  if (answered == REQ_SEND_EXPLORE) return Send(REQ_SHOW_EXPLORE);
  RefreshOpenerAndLeave();
}

// --- Area chooser.

bool ExploreSelectAreaPopup::init() {
  if (!InitPart("ex_popup_02")) return false;
  Bind(Part(), "close", kClose);
  Bind(Part(), "bt_01", kChoose);
  Bind(Part(), "bt_02", kPrevious);
  Bind(Part(), "bt_03", kNext);
  const int area = EditedTeam().area;
  // A team without a valid area starts at area 1, so area_ has a record from the start.
  area_ = ExploreArea(area) ? area : 1;
  ChangeAreaInfo(0);
  return true;
}

void ExploreSelectAreaPopup::ChangeAreaInfo(int step) {
  const int area = area_ + step;
  const _stExploreAreaData* record = ExploreArea(area);
  // Stepping past either end finds no record and changes nothing, so area_ keeps naming an
  // existing area.
  if (!record) return;
  area_ = area;
  FillAreaInfo(Part(), area_, shown_grade_icon_);
  if (auto* choose = dynamic_cast<engine::Widget*>(Part()->getChildByName("bt_01"))) {
    // Areas that need more stars than the player has can be viewed but not chosen.
    choose->setEnabled(User().star_ >= record->stars);
  }
}

void ExploreSelectAreaPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const int tag = TagOf(sender);
  engine::Log("tag={}", tag);
  if (InExploreTuto() && !(tag == kChoose && ExploreTutoAdmits(kTutoStepChooseArea))) return;
  switch (tag) {
    case kClose: SoundManager::GetInstance()->PlayEffect(kSoundClose); return RefreshOpenerAndLeave();
    case kChoose:
      if (User().star_ < ExploreArea(area_)->stars) return;
      // Only the area is written. The heroes already picked stay, and their leader's grade is
      // checked when the team is sent.
      EditedTeam().area = area_;
      return RefreshOpenerAndLeave();
    case kPrevious: return ChangeAreaInfo(-1);
    case kNext: return ChangeAreaInfo(1);
    default: return;
  }
}

// --- Hero grid.

bool DragonSelectItem::init(int row) {
  // Refuses rows outside the hero table; callers of create() skip a null item.
  if (row < 0 || row >= kHespinCount) return false;
  if (!RScrollViewItem::init()) return false;
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_.get());
  engine::Node* icon = tree_->getChildByName("02");
  if (icon) icon->setVisible(true);
  // The cell's own button is switched off, leaving the tap to the list item's onTouchEndedItem().
  if (auto* button = dynamic_cast<engine::Widget*>(tree_->getChildByName("bt_01"))) button->setTouchEnabled(false);
  const engine::Size size = icon ? icon->getContentSize() : engine::Size{kItemSide, kItemSide};
  setContentSize(tree_->getContentSize());
  // The item size is the icon frame's, not the whole cell's; the grid uses it to centre the cell
  // on its column and row.
  setItemContentSize(size);
  SetIcon(row, icon);
  const int rarity = HeroRarity(row);
  for (int k = 1; k <= 5; ++k) {
    if (engine::Node* badge = tree_->getChildByName(fmt::format("icon_class_{}", k)))
      badge->setVisible(k == rarity + 1);
  }
  // The tag carries the hero's row: the tap handler and ItemOf() both read it back.
  setTag(row);
  const UserManager& user = User();
  const int edited = std::clamp(user.explore_team_idx_, 0, kExploreTeams - 1);
  selected_ = IsTeamMember(user.explore_teams_[edited], row);
  // Busy means equipped by the player or a member of another team. The edited team is left out, so
  // its own heroes can still be tapped to remove them.
  busy_ = row == user.equip_hespin_;
  for (int k = 0; k < kExploreTeams; ++k) busy_ = busy_ || (k != edited && IsTeamMember(user.explore_teams_[k], row));
  if (busy_) Tint(tree_.get(), kBusyTint);
  setVisibleEquip(row == user.equip_hespin_);
  setVisibleExport(false);
  SelectChange(selected_);
  return true;
}

void DragonSelectItem::SetIcon(int row, engine::Node* frame) {
  if (!frame) return;
  // Each hero takes three numbers in the icon series and the first is used: row 0 gives 01, row 4
  // gives 13.
  const std::string name = fmt::format("res/d_icon_{:02d}.png", row * 3 + 1);
  engine::Log("DragonSelectItem icon={}", name);
  engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(name);
  if (!icon) return;
  const engine::Size size = frame->getContentSize();
  // The picture fits inside its frame.
  const engine::Size own = icon->getContentSize();
  if (own.width > size.width || own.height > size.height)
    icon->setScale(std::min(size.width / own.width, size.height / own.height));
  icon->setPosition(size.width / 2, size.height / 2);
  frame->addChild(icon, 1, kIconTag);
}

void DragonSelectItem::SelectChange(bool selected) {
  selected_ = selected;
  if (engine::Node* mark = tree_->getChildByName("select")) mark->setVisible(selected);
}

void DragonSelectItem::setVisibleEquip(bool on) {
  if (engine::Node* mark = tree_->getChildByName("base1")) mark->setVisible(on);
}

void DragonSelectItem::setVisibleExport(bool on) {
  if (engine::Node* mark = tree_->getChildByName("base2")) mark->setVisible(on);
}

// Toggles the hero in the edited team. The record is changed at once, with no wait for the confirm
// button.
void DragonSelectItem::onTouchEndedItem(const engine::Vec2& /*point*/) {
  const int row = getTag();
  engine::Log("onTouchEndedItem tag={}", row);
  if (busy_) return;
  UserManager& user = User();
  _stExploreTeamData& team = EditedTeam();
  // Messages are put on the running scene, as a box added to the cell would be clipped along with
  // the list.
  engine::Node* host = engine::Director::getInstance()->getRunningScene();
  if (selected_) {
    if (InExploreTuto()) return;
    // The leader can be taken out only when alone, so that the other members are not left without
    // one.
    if (team.member[0] == row && (team.member[1] >= 0 || team.member[2] >= 0)) {
      return Refuse(host, GetString(text::kLeaderDragonCanBeCanceled));
    }
    for (int& member : team.member) {
      if (member == row) member = -1;
    }
    return SelectChange(false);
  }
  if (row == user.equip_hespin_) return Refuse(host, GetString(text::kYouCantSendCurrentlyIn));
  // Takes the first free slot, so the first pick becomes the leader and a gap left by a removed
  // member is filled before a later slot. A full team ignores the tap.
  int slot = 0;
  while (slot < 3 && team.member[slot] >= 0) ++slot;
  if (slot == 3) return;
  const _stExploreAreaData* area = ExploreArea(team.area);
  // The grade applies to the leader's slot alone; the other two places accept a hero of any
  // rarity.
  if (slot == 0 && area && HeroRarity(row) < area->leader_grade) {
    return Refuse(host, GradeRefusal(text::kYouNeedGradeOrHigher));
  }
  if (!ExploreTutoAdmits(kTutoStepPickHero)) return;
  team.member[slot] = row;
  SelectChange(true);
}

ExploreSelectDragonPopup::~ExploreSelectDragonPopup() { StopList(); }

bool ExploreSelectDragonPopup::init() {
  if (!InitPart("ex_popup_03")) return false;
  Bind(Part(), "close", kClose);
  Bind(Part(), "bt_01", kConfirm);
  CreateSelectList();
  return true;
}

void ExploreSelectDragonPopup::CreateSelectList() {
  engine::Node* frame = Part()->getChildByName("08");
  if (!frame) return;
  const UserManager& user = User();
  std::vector<int> owned;
  for (int row = 0; row < kHespinCount; ++row) {
    if (user.GetEquipmentState(EQUIP_HESPIN, row) == EQUIP_STATE_OWNED) owned.push_back(row);
  }
  const engine::Size view = frame->getContentSize();
  // Rounds up to whole rows: 13 heroes give (13 + 5) / 6 = 3 rows, 410 points high with the
  // margin. No heroes give 0 rows, and the content is then as high as the view.
  const int rows = (static_cast<int>(owned.size()) + kGridColumns - 1) / kGridColumns;
  const engine::Size content{view.width, std::max(view.height, rows * kGridStep + 20)};
  // The stencil and the list share the frame's corner, so that taps and drawing agree.
  const engine::Vec2 corner = frame->getPosition() - engine::Vec2{view.width * frame->getAnchorPoint().x,
                                                                  view.height * frame->getAnchorPoint().y};
  auto* stencil = engine::DrawNode::create();
  const engine::Vec2 box[4] = {{0, 0}, {view.width, 0}, {view.width, view.height}, {0, view.height}};
  stencil->drawPolygon(box, 4, engine::Color4F{1, 1, 1, 1}, 0, engine::Color4F{1, 1, 1, 1});
  auto* clip = engine::ClippingNode::create(stencil);
  clip->setPosition(corner);
  Part()->addChild(clip, 5);
  list_ = RScrollViewController::create();
  list_->setScrollViewSize(view);
  list_->setScrollViewContentSize(content);
  list_->setScrollDirection(SCROLL_DIRECTION_VERTICAL);
  list_->setScrollViewTouchRect(engine::Rect{corner, view});
  // A touch is found among the cells from the list's own corner, not from the grids' usual origin.
  list_->setAdjustTouchPos(corner);
  // The offset is read before the view is attached and written back afterwards, so attaching
  // cannot shift the list's starting position.
  const engine::Vec2 offset = list_->getScrollViewContainerOffset();
  clip->addChild(list_->getScrollView());
  list_->setScrollViewContainerOffset(offset);
  for (size_t n = 0; n < owned.size(); ++n) {
    DragonSelectItem* item = DragonSelectItem::create(owned[n]);
    if (!item) continue;
    const float x = static_cast<float>(n % kGridColumns) * kGridStep + kGridLeft;
    // Rows are laid from the top down while y grows upwards. Item 7 falls in column 1 of row 1, at
    // x = 130 + 100 = 230 and y = height - 10 - 65 - 130.
    const float y = content.height - 10 - kGridStep / 2 - static_cast<float>(n / kGridColumns) * kGridStep;
    item->setPosition(x - item->getItemContentSize().width / 2, y - item->getItemContentSize().height / 2);
    list_->addScrollViewItem(item);
  }
  list_->refreshItemVisible();
  SetListController(2, list_.get());
}

// Finds a cell by its hero's row. The result is null for a hero who is not in the grid and after
// the list has been stopped.
DragonSelectItem* ExploreSelectDragonPopup::ItemOf(int row) const {
  if (!list_) return nullptr;
  for (const auto& item : list_->getScrollViewItemVector()) {
    if (item->getTag() == row) return dynamic_cast<DragonSelectItem*>(item.get());
  }
  return nullptr;
}

// Can be called more than once: the buttons stop the list before leaving, and the destructor's
// call then finds nothing to do.
void ExploreSelectDragonPopup::StopList() {
  if (!list_) return;
  list_->destroyController();
  list_.reset();
}

void ExploreSelectDragonPopup::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const int tag = TagOf(sender);
  engine::Log("tag={}", tag);
  if (InExploreTuto() && !(tag == kConfirm && ExploreTutoAdmits(kTutoStepConfirmHeroes))) return;
  _stExploreTeamData& team = EditedTeam();
  if (tag == kClose) {
    SoundManager::GetInstance()->PlayEffect(kSoundClose);
    // The picks stay in the team's record; this button only leaves the grid.
    StopList();
    return RefreshOpenerAndLeave();
  }
  if (tag != kConfirm) return;
  // Closes a gap behind the leader: members {4, -1, 9} become {4, 9, -1}.
  if (team.member[1] < 0 && team.member[2] >= 0) std::swap(team.member[1], team.member[2]);
  const _stExploreAreaData* area = ExploreArea(team.area);
  // A refused confirm keeps the grid open, so the player can change the leader and try again.
  if (team.member[0] < 0 || !area || HeroRarity(team.member[0]) < (area ? area->leader_grade : 0)) {
    return Refuse(this, GradeRefusal(text::kYouNeedGradeOrHigher483));
  }
  StopList();
  RefreshOpenerAndLeave();
}

}  // namespace game
