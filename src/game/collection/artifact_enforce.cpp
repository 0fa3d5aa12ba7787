/*
 * Runs the upgrade of one artifact, from choosing it to the result popup. The chooser leaves its
 * pick in the shared holdings; refresh reads it and UpdateInfo puts its levels and prices on show
 * and remembers its sid. An upgrade button checks the conditions and starts a countdown under an
 * effect, and only when that ends does Update send the request. The server's side then calls
 * UpdateInterfaceThroughServerData, which opens the success or the fail popup and updates the
 * panels. mode_ blocks further touches from the button to the answer.
 */
#include "game/collection/artifact_enforce.h"

#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/collection/artifact_box_select.h"
#include "game/collection/collection_ui.h"
#include "game/model/goods.h"
#include "game/model/tables/effect_keys.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/message_box_popup.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// The highest 0-based level; it cannot be upgraded.
constexpr int kTopLevel = 9;
constexpr float kUpgradeEffectY = 377;

constexpr LabelEntry kEnhancedLabels[] = {
    {"title_lb", text::kUpgrade},
    {"lb_01", text::kSuccessIsBasedOnCertain},
    {"lb_02", text::kUpgradeWillSucceed100},
    {"base8/lb_01", text::kNow},
    {"base8/lb_04", text::kAfterUpgrade},
    {"bt_01/lb", text::kSelect145},
    {"bt_02/lb_01", text::kNormalUpgrade},
    {"bt_03/lb_01", text::kPremiumUpgrade},
};
constexpr LabelEntry kSuccessLabels[] = {
    {"title_lb", text::kUpgradeSuccess},
    {"lb_01", text::kPrev},
    {"lb_04", text::kResult},
    {"close/lb", text::kOk},
};
constexpr LabelEntry kFailLabels[] = {
    {"title_lb", text::kUpgradeFail},
    {"lb_01", text::kUpgradeHasFailed},
    {"close/lb", text::kOk},
};

// current_popup_ is dropped only while it still points at `popup`, so a popup that has since taken
// its place is not forgotten by mistake.
void ForgetResultPopup(BasePopupLayer* popup) {
  ArtifactMgr& holdings = Holdings();
  holdings.multi_select_ = false;
  if (holdings.current_popup_.get() == popup) holdings.current_popup_.reset();
}

}  // namespace

// Registers the popup twice: current_popup_ passes to the result popup later, while enforce_popup_
// stays with this one until it closes.
ArtifactEnforce* ArtifactEnforce::create() {
  return CreateEnlisted<ArtifactEnforce>([](ArtifactEnforce* popup) {
    ArtifactMgr& holdings = Holdings();
    holdings.current_popup_.reset(popup);
    holdings.enforce_popup_.reset(popup);
  });
}

bool ArtifactEnforce::init() {
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_, 0, kTreeName);
  SetArtifactPopup(tree_);
  countdown_ = 0;
  if (!ArtifactPopupBase::init()) return false;
  const auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree_, "bt_01", kChoose, handler);
  AddButtonStudio(tree_, "bt_02", kNormal, handler);
  AddButtonStudio(tree_, "bt_03", kPremium, handler);
  coin_price_ = AddTextStudio(tree_, "bt_02/lb_02", "");
  diamond_price_ = AddTextStudio(tree_, "bt_03/lb_02", "");
  // The labels are bound by position, so their order matters. The success popup binds the same
  // label numbers in the same order, without the base8 prefix.
  BindBeforeAfter(AddTextStudio(tree_, "base8/lb_02", ""), AddTextStudio(tree_, "base8/lb_07", ""),
                  AddTextStudio(tree_, "base8/lb_03", ""), AddTextStudio(tree_, "base8/lb_08", ""),
                  AddTextStudio(tree_, "base8/lb_06", ""));
  ArtifactMgr& holdings = Holdings();
  // With no picks left over, refresh does nothing until the chooser has supplied one.
  holdings.picked_cells_.clear();
  holdings.artifact_pick_flags_.clear();
  holdings.slot_pick_.clear();
  SetClose(tree_);
  schedule([this](float dt) { Update(dt); }, kTickSeconds, "enforce_update");
  FillLayoutLabels(tree_, kEnhancedLabels);
  return true;
}

void ArtifactEnforce::onEnterTransitionDidFinish() {
  ArtifactPopupBase::onEnterTransitionDidFinish();
  GetEffectHolder()->removeAllChildren();
}

void ArtifactEnforce::close() {
  ArtifactMgr& holdings = Holdings();
  holdings.multi_select_ = false;
  Forget(holdings.current_popup_, this);
  Forget(holdings.enforce_popup_, this);
  ArtifactPopupBase::close();
}

// Returning on an empty pick keeps the artifact already on show when the chooser is closed without
// a choice. Should there be several picks, the last one in the container's order stays on show.
void ArtifactEnforce::refresh() {
  const ArtifactMgr& holdings = Holdings();
  if (holdings.picked_cells_.empty()) return;
  coin_price_->setString("");
  diamond_price_->setString("");
  StringInit();
  for (const auto& [sid, cell] : holdings.picked_cells_) UpdateInfo(sid);
}

void ArtifactEnforce::UpdateInfo(int sid) {
  ArtifactMgr& holdings = Holdings();
  // A sid that is no longer held changes nothing: the labels, shown_sid_ and levelup_sid_ all keep
  // their values.
  if (!holdings.getArtifactInfo(sid)) return;
  const int level = holdings.GetArtifactLevel(sid);
  SetArtifactStringLabel(holdings.getArtifactGameData(holdings.GetArtifactIndex(sid)), level);
  SetArtifactIcon(holdings.GetArtifactId(sid), nullptr);
  UpdateLvLabel(level);
  // At the top level there is no next step, so both prices are left blank.
  const bool more = level < kTopLevel;
  coin_price_->setString(more ? fmt::format("{}", holdings.GetArtifactLevelUpPriceGold(sid)) : "");
  diamond_price_->setString(more ? fmt::format("{}", holdings.GetArtifactLevelUpPriceDia(sid)) : "");
  shown_sid_ = sid;
  // The result popups take their icon from this sid, not from shown_sid_.
  Player().levelup_sid_ = sid;
}

// `level` counts from 0. From level 3 the panels show the texts of levels 3 and 4; at level 9 both
// show level 9, as there is none above.
void ArtifactEnforce::UpdateLvLabel(int level) {
  AddTextStudio(tree_, "base8/lb_07", LevelText(level).c_str());
  AddTextStudio(tree_, "base8/lb_08", LevelText(level < kTopLevel ? level + 1 : level).c_str());
}

void ArtifactEnforce::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const int tag = dynamic_cast<engine::Node*>(sender)->getTag();
  engine::Log("ButtonTouch tag={} type={}", tag, static_cast<int>(type));
  // The countdown covers the effect, and mode_ also covers the wait for the answer after it.
  // Checking the countdown alone would let a second upgrade start while the first request is still
  // out. The choose button is held back too, so the artifact cannot be swapped meanwhile.
  if (countdown_ > 0 || mode_ != 0) return;
  ArtifactMgr& holdings = Holdings();
  const UserManager& user = Player();
  if (tag == kChoose) {
    // Outside equip mode the chooser sends nothing and just leaves its pick; -1 says that no slot
    // is the target.
    holdings.equip_mode_ = false;
    holdings.slot_target_ = -1;
    ArtifactBoxSelect* chooser = ArtifactBoxSelect::create();
    if (!chooser) return;
    // Set before the chooser is shown, so that it knows which popup to hand its choice to.
    chooser->opener_ = this;
    return ShowOnScene(chooser, kSoundPopupOpen);
  }
  // A shown_sid_ of 0 means that nothing was chosen yet. The lookup also catches an artifact that
  // has left the holdings since it was chosen.
  if (shown_sid_ == 0 || !holdings.getArtifactInfo(shown_sid_)) {
    engine::Log("no select");
    return ShowRefusal(text::kSelectATreasure);
  }
  // Exactly the price is enough; only less is refused. Each button checks its own currency.
  if (tag == kNormal && user.gold_ < holdings.GetArtifactLevelUpPriceGold(shown_sid_)) {
    engine::Log("low gold");
    return ShowRefusal(text::kNotEnoughCoins);
  }
  if (tag == kPremium && user.diamond_ < holdings.GetArtifactLevelUpPriceDia(shown_sid_)) {
    engine::Log("low dia");
    return ShowRefusal(text::kNotEnoughDiamonds);
  }
  if (holdings.GetArtifactLevel(shown_sid_) >= kTopLevel) {
    engine::Log("max level");
    return AddMsgBox(engine::Director::getInstance()->getRunningScene(), GetString(text::kYouCannotUpgradeAnyMore),
                     MSGBOX_CLOSE);
  }
  // The tag is kept as the mode, and Update later tells normal from premium by it. Nothing has
  // been sent at this point.
  mode_ = tag;
  countdown_ = kUpgradeSeconds;
  AddEffect(GetEffectHolder(), effect::kTreasureUp, kEffectX, kUpgradeEffectY, 0, false, 1, 0);
}

void ArtifactEnforce::Update(float dt) {
  // Idle ticks end here. With 0.5 s left, a tick of 0.6 s takes the countdown to -0.1; it is set
  // to 0 and the request goes out. The next tick returns on this line, so each countdown sends
  // once.
  if (countdown_ <= 0) return;
  countdown_ -= dt;
  if (countdown_ > 0) return;
  countdown_ = 0;
  ArtifactMgr& holdings = Holdings();
  UserManager& user = Player();
  // The premium flag, the kind of goods and the sid must all be in the models before the request
  // is sent.
  holdings.is_prime_ = mode_ == kPremium;
  user.SetEquipmentLevelUpType(GOODS_ARTIFACT);
  // What goes out is the artifact on show, whatever cell was touched since.
  user.levelup_sid_ = shown_sid_;
  Network().SendRequest(REQ_EQUIPMENT_LEVELUP, "", WhileAlive(this, &ArtifactEnforce::HttpRequestCallback));
}

void ArtifactEnforce::UpdateInterfaceThroughServerData() {
  ArtifactMgr& holdings = Holdings();
  // Any nonzero success_ counts as success. Both popups read levelup_sid_ in their init, so it
  // must still hold the upgraded artifact here.
  ArtifactPopupBase* result = holdings.success_ != 0 ? static_cast<ArtifactPopupBase*>(ArtifactEnforceSuccess::create())
                                                     : static_cast<ArtifactPopupBase*>(ArtifactEnforceFail::create());
  if (result) {
    // The result popup takes over current_popup_ and empties it in its own close; it is not given
    // back to this popup.
    holdings.current_popup_.reset(result);
    result->opener_ = this;
    ShowOnScene(result, kSoundPopupOpen);
  }
  // Brings the level and prices up to date behind the result popup.
  UpdateInfo(shown_sid_);
  engine::Log("SetWhetherisSuccessOrNot : {}", holdings.success_);
  // Cleared only after it was read and logged, so that one success cannot carry over to the next
  // answer.
  holdings.success_ = 0;
}

void ArtifactEnforce::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  // Opens the buttons again whether or not the answer turns out well.
  mode_ = 0;
  AnswerOk(Network().HttpRequestCallback(client, response));
}

bool ArtifactEnforceSuccess::init() {
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree, 0, "Base_artifact_enhanced_result_01");
  SetArtifactPopup(tree);
  if (!ArtifactPopupBase::init()) return false;
  SetClose(tree);
  // The before and after labels start empty; SetArtifactStringLabel fills them through the binding
  // made here.
  BindBeforeAfter(AddTextStudio(tree, "lb_02", ""), AddTextStudio(tree, "lb_07", ""), AddTextStudio(tree, "lb_03", ""),
                  AddTextStudio(tree, "lb_08", ""), AddTextStudio(tree, "lb_06", ""));
  SetArtifactIcon(Holdings().GetArtifactId(Player().levelup_sid_), nullptr);
  AddEffect(this, effect::kUpgrade3, kEffectX, kEffectY, 0, false, 1, 0);
  FillLayoutLabels(tree, kSuccessLabels);
  return true;
}

void ArtifactEnforceSuccess::close() {
  ForgetResultPopup(this);
  ArtifactPopupBase::close();
}

// Only the icon and fixed texts are shown, so no before and after labels are bound.
bool ArtifactEnforceFail::init() {
  engine::Node* tree = engine::LayoutReader::load(kLayout);
  addChild(tree, 0, "Base_artifact_enhanced_result_02");
  SetArtifactPopup(tree);
  FillLayoutLabels(tree, kFailLabels);
  if (!ArtifactPopupBase::init()) return false;
  SetClose(tree);
  SetArtifactIcon(Holdings().GetArtifactId(Player().levelup_sid_), nullptr);
  return true;
}

void ArtifactEnforceFail::close() {
  // The shared pointer is let go before the base closes the popup, so the holdings do not keep
  // pointing at a closed one.
  ForgetResultPopup(this);
  ArtifactPopupBase::close();
}

}  // namespace game
