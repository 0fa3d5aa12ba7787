// The base of every popup. A popup is loaded from a layout file, shown over a scene or another popup (often dimmed
// and growing in), takes every touch while it is visible, closes with a sound, refreshes its opener, and can drive a
// scroll bar from one of its lists.
//
// The pattern that every popup follows (MessageBoxPopup is the example):
// - create() is the engine's create pattern over a typed init(...), which calls BasePopupLayer::init() first, loads
//   its layout, fills its labels with the filler named after the layout, then sets its own texts and binds its
//   buttons with AddButtonStudio and named tags.
// - Button handlers act on kEnded only and switch on the sender's tag.
// - A popup opened with a dim background owns it: the dim goes whenever the popup leaves its parent, whether by its
//   button, the back key or its opener's removal. Never remove a dim for another popup.
// - The answer of a request reaches the popup through a weak handle, since the popup may have closed by then.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/draw_node.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/model/goods.h"
#include "game/ui/base_layer.h"
#include "game/ui/label_fillers.h"
#include "game/ui/rscroll_view_controller.h"

namespace game {

// Tags of what the protocol adds.
inline constexpr int kPopupTag = 18;
inline constexpr int kDimTag = 19;
inline constexpr int kMessageBoxTag = 29;
// Z orders: a popup and its dim on another popup; a named popup, and a dimmed one, on the menu scene; a message box
// and its dim.
inline constexpr int kPopupOnPopupZ = 2;
inline constexpr int kNamedPopupZ = 10;
inline constexpr int kPopupOnSceneZ = 18;
inline constexpr int kMessageBoxDimZ = 100;
inline constexpr int kMessageBoxZ = 102;
// The close button of a popup's layout.
inline constexpr int kCloseButtonTag = 1;
// Sounds of the protocol: closing, and the common opening sounds that callers pass.
inline constexpr int kSoundSilent = 0;
inline constexpr int kSoundClose = 11;
inline constexpr int kSoundPopupOpen = 16;
inline constexpr int kSoundSmallPopupOpen = 10;
inline constexpr int kSoundResultOpen = 25;
inline constexpr int kSoundLevelUpOpen = 20;
// The goods type of an artifact.
inline constexpr int kGoodsArtifact = 203;

// A black half-transparent cover of the whole design canvas, as a popup's dim background.
engine::DrawNode* CreateDimBackground(float alpha = 0.5f);
// Adds a dim background to `host` at `z` with the dim tag, owned by `owner`: it goes when `owner` leaves its parent.
engine::DrawNode* AddOwnedDim(engine::Node* host, int z, BaseLayer* owner);

// One draw of a treasure gacha.
struct stRewardResult {
  int type = 0;
  int data = 0;
  int id = 0;
  int from = 0;
};

class BasePopupLayer : public BaseLayer {
 public:
  static constexpr int kListSlots = 3;  // artifact, material and team lists

  BasePopupLayer() = default;
  ~BasePopupLayer() override;

  // The base layer's set-up, the artifact icon bases when a tree was registered, and the touch listener that takes
  // every touch while the popup is visible.
  bool init() override;
  void onEnterTransitionDidFinish() override;

  // --- Operations that popups override; all but close() and AddShadow() do nothing here.
  // Adds a black cover of alpha 0.3 behind every child; the argument is not used.
  virtual void AddShadow(float unused);
  // Plays the close sound and removes the popup from its parent.
  virtual void close();
  virtual void SetInfoView(engine::Node* /*view*/) {}
  virtual void SetTopView(engine::Node* /*view*/) {}
  // Redraws the popup from the state it shows.
  virtual void refresh() {}
  virtual void UpdateButtons() {}
  virtual void UpdateInterfaceThroughServerData() {}
  virtual void BaseButton(bool /*on*/) {}
  virtual void MultipleSelectButton(bool /*on*/) {}
  virtual void SelectReset() {}

  // --- Showing popups on this one (sound 0 is silent).
  void AddPopupLayer(BaseLayer* popup, int sound);
  // With a dim background owned by `popup`, which grows in from a tenth of its size.
  void AddPopupLayerBlackBg(BaseLayer* popup, int sound);
  // Shows the purchase result of one reward on the menu scene, refreshing this popup when it closes.
  void CreateShopBuyCompletePopUp(int type, int id, int count);
  // One draw shows the purchase result; several show the gacha result.
  void CreateGachaArtifactsCompletePopUp(const std::vector<stRewardResult>& results);

  // --- Closing.
  // Binds the child "close" of `tree` to CloseButtonTouch.
  void SetClose(engine::Node* tree);
  void CloseButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  // Refreshes the opener, if it is still there, and closes.
  void PopUpRefreshClose();

  // --- Scroll bar.
  void SetScrollBar1(engine::Node* track);
  // The thumb, anchored at its bottom centre.
  void SerScrollBar2(engine::Node* thumb);
  // Picks the first list that is set, starts the bar after 0.1 s and scrolls the list to its top.
  void StartUpdateScrollBar();
  // The list slots that subclasses fill.
  void SetListController(int slot, RScrollViewController* controller);
  RScrollViewController* GetListController(int slot) const;
  RScrollViewController* GetActiveList() const { return active_list_.get(); }

  // --- Labels and selections.
  void SetCountLabel(engine::Text* label) { count_label_.reset(label); }
  void SetCountLabel(int owned, int capacity);
  void MultipleSelectBase(engine::Node* panel);
  void MultiSelectCountLabel(int n);
  // The multi-select panel's buttons: tag 0 resets the selection, tag 1 sends the multi-select request.
  void MultipleSelectBaseButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  std::string GetStringInZelvantudio(engine::Node* tree, const char* name) const;
  void SetArtifactPopup(engine::Node* tree) { artifact_popup_.reset(tree); }
  void SetIconBase(engine::Node* node) { icon_base_.reset(node); }
  engine::Node* GetIconBase() const { return icon_base_.get(); }
  engine::Node* GetSecondIconBase() const { return icon_base2_.get(); }
  void SetHelp(engine::Node* /*node*/) {}

  // --- The label fillers of the popup layouts, one per layout file.
  static void ChangeLanguageLabel_hespin_popup_01(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup01Labels); }
  static void ChangeLanguageLabel_hespin_popup_02(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup02Labels); }
  static void ChangeLanguageLabel_hespin_popup_03(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup03Labels); }
  static void ChangeLanguageLabel_hespin_popup_04(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup04Labels); }
  static void ChangeLanguageLabel_hespin_popup_05(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup05Labels); }
  static void ChangeLanguageLabel_hespin_popup_06(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup06Labels); }
  static void ChangeLanguageLabel_hespin_popup_07(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup07Labels); }
  static void ChangeLanguageLabel_hespin_popup_08(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup08Labels); }
  static void ChangeLanguageLabel_hespin_popup_09(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup09Labels); }
  static void ChangeLanguageLabel_hespin_popup_10(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup10Labels); }
  static void ChangeLanguageLabel_hespin_popup_11(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup11Labels); }
  static void ChangeLanguageLabel_hespin_popup_12(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup12Labels); }
  static void ChangeLanguageLabel_hespin_popup_13(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup13Labels); }
  static void ChangeLanguageLabel_hespin_popup_14(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup14Labels); }
  static void ChangeLanguageLabel_hespin_popup_15(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup15Labels); }
  static void ChangeLanguageLabel_hespin_popup_16(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup16Labels); }
  static void ChangeLanguageLabel_hespin_popup_18(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup18Labels); }
  static void ChangeLanguageLabel_hespin_popup_19(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup19Labels); }
  static void ChangeLanguageLabel_hespin_popup_20(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup20Labels); }
  static void ChangeLanguageLabel_hespin_popup_21(engine::Node* tree) { FillLayoutLabels(tree, kHespinPopup21Labels); }
  static void ChangeLanguageLabel_hespin_popup_info_1(engine::Node* tree) {
    FillLayoutLabels(tree, kHespinPopupInfo1Labels);
  }
  static void ChangeLanguageLabel_hespin_popup_info_2(engine::Node* tree) {
    FillLayoutLabels(tree, kHespinPopupInfo2Labels);
  }
  static void ChangeLanguageLabel_hespin_occult(engine::Node* tree) { FillLayoutLabels(tree, kHespinOccultLabels); }
  // Also shows the effect caption between square brackets.
  static void ChangeLanguageLabel_artifact_box_select(engine::Node* tree);
  static void ChangeLanguageLabel_hespin_result_reward(engine::Node* tree) {
    FillLayoutLabels(tree, kHespinResultRewardLabels);
  }
  static void ChangeLanguageLabel_Explore_popup(engine::Node* tree) { FillLayoutLabels(tree, kExplorePopupLabels); }

  // The popup or menu that opened this one; refreshed by PopUpRefreshClose.
  engine::Weak<BasePopupLayer> opener_;

 private:
  void UpdateScrollBar();
  void MultipleSelectAnswered();

  bool request_guard_ = false;
  engine::Weak<engine::Node> artifact_popup_;
  engine::Weak<engine::Node> multi_select_panel_;
  engine::Weak<engine::Node> icon_base2_;
  engine::Weak<engine::Node> icon_base_;
  engine::Weak<engine::Text> count_label_;
  engine::Weak<engine::Text> multi_select_labels_[2];
  engine::RefPtr<RScrollViewController> lists_[kListSlots];
  engine::RefPtr<RScrollViewController> active_list_;
  engine::Weak<engine::Node> scroll_track_;
  engine::Weak<engine::Node> scroll_thumb_;
  float scroll_range_ = 0;
};

}  // namespace game
