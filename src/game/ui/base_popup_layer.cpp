/*
 * Gives popups their shared behaviour: blocking touches, opening further popups, closing, driving
 * a scroll bar and running the multi-select panel. A popup opened from here may carry a weak
 * handle to its opener, which PopUpRefreshClose() uses to redraw that opener. Dims are handed to
 * BaseLayer, whose onExit() removes them. Subclasses fill the list slots and scroll bar nodes
 * before the enter transition ends, because that is when the bar is started.
 */
#include "game/ui/base_popup_layer.h"

#include <cmath>

#include "engine/action/transform_actions.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/model/model_link.h"
#include "game/model/tables/texts.h"
#include "game/model/text_format.h"
#include "game/model/user_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/network_link.h"
#include "game/ui/screen_link.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kDimAlpha = 0.5f;
constexpr float kShadowAlpha = 0.3f;
constexpr int kShadowZ = -1;
constexpr float kGrowFrom = 0.1f;
constexpr float kGrowSeconds = 0.1f;
constexpr float kScrollBarDelay = 0.1f;
constexpr const char* kScrollBarStartKey = "scroll_bar_start";
constexpr const char* kScrollBarKey = "scroll_bar";
// The artifact tutorial lets its popup close only at this step.
constexpr int kTreasureTutoCloseStep = 7;
// Buttons of the multi-select panel.
constexpr int kMultiSelectReset = 0;
constexpr int kMultiSelectConfirm = 1;
// A single purchase result has no title of its own.
constexpr int kPlainPurchaseTitle = 0;

// The test comes before the cast, since a negative number would turn into a huge unsigned id; 0
// and below stay silent.
void PlaySound(int sound) {
  if (sound >= 1) SoundManager::GetInstance()->PlayEffect(static_cast<unsigned>(sound));
}

}  // namespace

engine::DrawNode* CreateDimBackground(float alpha) {
  auto* dim = engine::DrawNode::create();
  dim->drawSolidRect({0, 0}, {engine::kDesignSize.width, engine::kDesignSize.height}, engine::Color4F{0, 0, 0, alpha});
  return dim;
}

// The dim is a child of `host`, not of `owner`, so it does not scale or move with the popup. With
// a null `owner` nothing here removes it later, and that is left to the caller.
engine::DrawNode* AddOwnedDim(engine::Node* host, int z, BaseLayer* owner) {
  auto* dim = CreateDimBackground(kDimAlpha);
  host->addChild(dim, z, kDimTag);
  if (owner) owner->SetOwnDim(dim);
  return dim;
}

// Each controller is told to shut down explicitly, while the slots still hold their references.
BasePopupLayer::~BasePopupLayer() {
  for (auto& list : lists_) {
    if (list) list->destroyController();
  }
}

bool BasePopupLayer::init() {
  if (!BaseLayer::init()) return false;
  // SetArtifactPopup() must come before init() for the icon bases to be found; without a tree they
  // stay as they were.
  if (engine::Node* tree = artifact_popup_.get()) {
    icon_base_.reset(tree->getChildByName("icon_base"));
    engine::Log("{}", icon_base_ ? "node! not null" : "node!  null");
    icon_base2_.reset(tree->getChildByName("icon_base1"));
    engine::Log("{}", icon_base2_ ? "node! not null" : "node!  null");
  }
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // Visibility is read at each touch, so hiding the popup lets touches through without removing
  // the listener.
  listener->onTouchBegan = [](engine::Touch*, engine::Node* target) { return target->isVisible(); };
  engine::Director::getInstance()->getEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, this);
  return true;
}

void BasePopupLayer::onEnterTransitionDidFinish() {
  BaseLayer::onEnterTransitionDidFinish();
  StartUpdateScrollBar();
}

void BasePopupLayer::AddShadow(float /*unused*/) { addChild(CreateDimBackground(kShadowAlpha), kShadowZ); }

// Removal may destroy the popup if its parent held the last reference, so callers should not touch
// members after this.
void BasePopupLayer::close() {
  SoundManager::GetInstance()->PlayEffect(kSoundClose);
  removeFromParent();
}

void BasePopupLayer::AddPopupLayer(BaseLayer* popup, int sound) {
  PlaySound(sound);
  addChild(popup, kPopupOnPopupZ, kPopupTag);
}

void BasePopupLayer::AddPopupLayerBlackBg(BaseLayer* popup, int sound) {
  PlaySound(sound);
  // The dim is added before the popup at the same z order, so that it lies beneath it.
  AddOwnedDim(this, kPopupOnPopupZ, popup);
  addChild(popup, kPopupOnPopupZ, kPopupTag);
  popup->setScale(kGrowFrom);
  popup->runAction(engine::ScaleTo::create(kGrowSeconds, 1.0f));
}

void BasePopupLayer::CreateShopBuyCompletePopUp(int type, int id, int count) {
  UiScreenLink& screens = GetUiScreenLink();
  // The reward takes the count second and the id third, unlike this method's own parameters: (203,
  // 7, 1) becomes {203, 1, 7, 0}.
  BasePopupLayer* popup = screens.CreateShopBuyCompletePopup({type, count, id, 0}, kPlainPurchaseTitle);
  if (!popup) return;
  popup->opener_ = this;
  screens.AddPopupLayerOnMenu(popup, kSoundPopupOpen);
}

void BasePopupLayer::CreateGachaArtifactsCompletePopUp(const std::vector<stRewardResult>& results) {
  // A single result is shown as one artifact, whatever its own type and data say. An empty list
  // takes the path below, with no rewards.
  if (results.size() == 1) return CreateShopBuyCompletePopUp(kGoodsArtifact, results.front().id, 1);
  std::vector<_stRewardData> rewards;
  rewards.reserve(results.size());
  for (const stRewardResult& result : results) rewards.push_back({result.type, result.data, result.id, result.from});
  UiScreenLink& screens = GetUiScreenLink();
  BasePopupLayer* popup = screens.CreateGachaArtifactsCompletePopup(rewards);
  if (!popup) return;
  popup->opener_ = this;
  screens.AddPopupLayerOnMenu(popup, kSoundPopupOpen);
}

void BasePopupLayer::SetClose(engine::Node* tree) {
  AddButtonStudio(tree, "close", kCloseButtonTag,
                  [this](engine::Ref* sender, engine::TouchEventType type) { CloseButtonTouch(sender, type); });
}

// During the artifact tutorial a press at another step is ignored; at the closing step it marks
// the step done before the popup goes. Outside that tutorial state the popup simply closes.
void BasePopupLayer::CloseButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button || button->getTag() != kCloseButtonTag) return;
  UserManager& user = *UserManager::GetInstance();
  if (user.GetTutoState() == TUTO_TREASURE) {
    engine::Log("g_UserMgr->tuto_step_={}", user.tuto_step_);
    if (user.tuto_step_ != kTreasureTutoCloseStep) return;
    user.tuto_step_done_ = true;
  }
  close();
}

void BasePopupLayer::PopUpRefreshClose() {
  // The opener is refreshed first, while this popup is sure to exist. The weak handle gives null
  // if the opener has gone.
  if (BasePopupLayer* opener = opener_.get()) opener->refresh();
  close();
}

void BasePopupLayer::SetScrollBar1(engine::Node* track) { scroll_track_.reset(track); }

void BasePopupLayer::SerScrollBar2(engine::Node* thumb) {
  scroll_thumb_.reset(thumb);
  // The thumb hangs from its position, so that at the top of the list its top meets the track's top and at the
  // bottom its foot meets the track's foot.
  if (thumb) thumb->setAnchorPoint({0.5f, 1.0f});
}

// Replacing a controller destroys the old one, but setting the same one again leaves it running.
// Null empties the slot, and slots outside 0 to 2 are ignored.
void BasePopupLayer::SetListController(int slot, RScrollViewController* controller) {
  if (slot < 0 || slot >= kListSlots) return;
  if (lists_[slot] && lists_[slot] != controller) lists_[slot]->destroyController();
  lists_[slot] = controller;
}

RScrollViewController* BasePopupLayer::GetListController(int slot) const {
  return slot >= 0 && slot < kListSlots ? lists_[slot].get() : nullptr;
}

// The first filled slot wins, in slot order. Without both a track and a thumb no bar is scheduled,
// yet the list is still scrolled to its top.
void BasePopupLayer::StartUpdateScrollBar() {
  for (const auto& list : lists_) {
    if (!list) continue;
    active_list_ = list;
    break;
  }
  engine::Node* track = scroll_track_.get();
  engine::Node* thumb = scroll_thumb_.get();
  if (track && thumb) {
    // The distance the thumb can travel: a track 300 high with a thumb of 60 gives 240. It is
    // measured once here, so a later change of either height needs another call.
    scroll_range_ = track->getContentSize().height - thumb->getContentSize().height;
    // The one-shot timer starts the repeating one, whose interval of 0 runs it every frame under a
    // key that UpdateScrollBar() uses to stop it.
    scheduleOnce([this](float) { schedule([this](float) { UpdateScrollBar(); }, 0, kScrollBarKey); }, kScrollBarDelay,
                 kScrollBarStartKey);
  }
  if (active_list_) active_list_->scrollToTop(true);
}

// Turns the list's offset into the thumb's height. The lowest offset is the top of the list and
// gives ratio 1; the highest is the bottom and gives 0. With low -400, high 0 and y -100, the
// ratio is 0.25, so a range of 240 and a thumb of 60 put the thumb's top at 120.
void BasePopupLayer::UpdateScrollBar() {
  engine::Node* thumb = scroll_thumb_.get();
  if (!active_list_ || !thumb) {
    // The bar stops itself once the thumb has gone or there is no list.
    unschedule(kScrollBarKey);
    return;
  }
  const float y = active_list_->getScrollViewContainerOffset().y;
  const float low = active_list_->getMinContainerOffset().y;
  const float high = active_list_->getMaxContainerOffset().y;
  float ratio = 0;
  if (y <= low) {
    ratio = 1;
  } else if (y < high) {
    ratio = std::fabs(y) / std::fabs(low);
  }
  thumb->setPositionY(ratio * scroll_range_ + thumb->getContentSize().height);
}

void BasePopupLayer::SetCountLabel(int owned, int capacity) {
  if (engine::Text* label = count_label_.get()) label->setString(fmt::format("{}/{}", owned, capacity));
}

void BasePopupLayer::MultipleSelectBase(engine::Node* panel) {
  multi_select_panel_.reset(panel);
  multi_select_labels_[0].reset(AddTextStudio(panel, "lb_01"));
  multi_select_labels_[1].reset(AddTextStudio(panel, "lb_02"));
}

// Both labels show the same number, each through its own text pattern, and a label that has gone
// is skipped.
void BasePopupLayer::MultiSelectCountLabel(int n) {
  if (engine::Text* label = multi_select_labels_[0].get()) label->setString(FormatText(GetString(text::kSelect), n));
  if (engine::Text* label = multi_select_labels_[1].get()) {
    label->setString(FormatText(GetString(text::kExtractFromTheSelected), n));
  }
}

void BasePopupLayer::MultipleSelectBaseButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  switch (button->getTag()) {
    case kMultiSelectReset:
      // These three calls do nothing in this class; a subclass overrides them to clear its
      // selection and swap its buttons.
      SelectReset();
      BaseButton(true);
      MultipleSelectButton(false);
      return;
    case kMultiSelectConfirm: {
      // A second confirm is dropped until the first is answered. The spinner and the guard are
      // both set before sending, so that even an immediate answer would find them set and clear
      // them.
      if (request_guard_) return;
      InProgress(true);
      request_guard_ = true;
      // The answer may come after the popup has closed.
      engine::Weak<BasePopupLayer> self(this);
      GetModelLink().SendRequest(GetNetworkLink().MultiSelectRequest(), [self] {
        if (BasePopupLayer* popup = self.get()) popup->MultipleSelectAnswered();
      });
      return;
    }
    default: return;
  }
}

// Undoes what the confirm button set, so that the panel can send again; it does not redraw the
// popup.
void BasePopupLayer::MultipleSelectAnswered() {
  InProgress(false);
  request_guard_ = false;
}

// A label that cannot be found gives an empty string, so callers cannot tell it from a blank
// label.
std::string BasePopupLayer::GetStringInZelvantudio(engine::Node* tree, const char* name) const {
  const engine::Text* label = AddTextStudio(tree, name);
  return label ? label->getString() : std::string();
}

void BasePopupLayer::ChangeLanguageLabel_artifact_box_select(engine::Node* tree) {
  FillLayoutLabels(tree, kArtifactBoxSelectLabels);
  // Written after the common filler, so the bracketed caption is what "lb_04" ends up showing.
  AddTextStudio(tree, "lb_04", fmt::format("[{}]", GetString(text::kEffect)).c_str());
}

}  // namespace game
