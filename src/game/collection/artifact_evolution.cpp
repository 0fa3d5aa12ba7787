/*
 * Runs an evolution from the chosen target to its result popup. The picks live in the shared
 * holdings and the player, where the selection leaves them; refresh reads them into price_ and
 * shown_sid_, which ButtonTouch checks before it starts the countdown and the effect. Update
 * counts down and then sends the request, and the outcome in success_ decides which result popup
 * is created. That popup must be built before the target ids are reset and this one is redrawn.
 * Taps are ignored from the start of the effect until the answer, first through countdown_ and
 * then through sending_.
 */
#include "game/collection/artifact_evolution.h"

#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/collection/collection_ui.h"
#include "game/model/tables/effect_keys.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/ui/get_string.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

// Fixed texts by path in the layout, a slash stepping into a child. The price labels and
// base8/lb_02 to base8/lb_04 are left out because refresh writes them.
constexpr LabelEntry kEvolutionLabels[] = {
    {"title_lb", text::kEvolve},
    {"lb_01", text::kSuccessIsBasedOnCertain},
    {"lb_02", text::kUpgradeWillSucceed100},
    {"base8/lb_01", text::kAfterEvolve},
    {"bt_01/lb", text::kSelectEvolutionMethod},
    {"bt_02/lb_01", text::kNormalEvolve},
    {"bt_03/lb_01", text::kPremiumEvolve},
};
constexpr LabelEntry kSuccessLabels[] = {
    {"title_lb", text::kSuccess},
    {"lb_01", text::kEvolutionHasSucceeded},
    {"close/lb", text::kOk},
};
constexpr LabelEntry kFailLabels[] = {
    {"title_lb", text::kFail},
    {"lb_01", text::kEvolutionHasFailed},
    {"close/lb", text::kOk},
};
// Results of request 30: 0 failed, 1 succeeded, 2 a great success.
constexpr int kEvolutionFailed = 0;
// Upper end of the results that count as success: 1 and 2 open the same popup, and a value above 2
// opens none.
constexpr int kEvolutionGreat = 2;

}  // namespace

EvolutionPrice EvolutionPriceOf(int rarity) {
  // Starts on the last row, which therefore prices a rarity the table does not list. If a rarity
  // were listed twice, the later row would win, as the loop runs to the end.
  const _stArtifactEvolutionData* row = &g_artifact_evolution_data[kArtifactEvolutionCount - 1];
  for (const auto& entry : g_artifact_evolution_data) {
    if (entry.rarity == rarity) row = &entry;
  }
  return {row->coin_price, row->diamond_price};
}

ArtifactEvolution* ArtifactEvolution::create() {
  return CreateEnlisted<ArtifactEvolution>([](ArtifactEvolution* popup) {
    ArtifactMgr& holdings = Holdings();
    holdings.current_popup_.reset(popup);
    // The ids outlast a popup in the holdings, so a new one drops what an earlier evolution may
    // have left, as close does.
    holdings.ResetEvolTargetIds();
  });
}

bool ArtifactEvolution::init() {
  if (!ArtifactPopupBase::init()) return false;
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_, 0, "Base_artifact_evolution");
  const auto handler = [this](engine::Ref* sender, engine::TouchEventType type) { ButtonTouch(sender, type); };
  AddButtonStudio(tree_, "bt_01", kChoose, handler);
  AddButtonStudio(tree_, "bt_02", kNormal, handler);
  AddButtonStudio(tree_, "bt_03", kPremium, handler);
  coin_label_ = AddTextStudio(tree_, "bt_02/lb_02", "");
  diamond_label_ = AddTextStudio(tree_, "bt_03/lb_02", "");
  SetClose(tree_);
  for (const char* name : {"base8/lb_02", "base8/lb_03", "base8/lb_04"}) AddTextStudio(tree_, name, "");
  for (int k = 0; k < 4; ++k) icon_bases_[k] = tree_->findByPath(fmt::format("icon_base_0{}", k + 1));
  schedule([this](float dt) { Update(dt); }, kTickSeconds, "evolution_update");
  countdown_ = 0;
  FillLayoutLabels(tree_, kEvolutionLabels);
  refresh();
  return true;
}

void ArtifactEvolution::onEnterTransitionDidFinish() {
  ArtifactPopupBase::onEnterTransitionDidFinish();
  GetEffectHolder()->removeAllChildren();
}

void ArtifactEvolution::close() {
  ArtifactMgr& holdings = Holdings();
  holdings.multi_select_ = false;
  // A result popup enlists in the same place and may hold it by now, so Forget is also told which
  // popup is leaving.
  Forget(holdings.current_popup_, this);
  holdings.ResetEvolTargetIds();
  ArtifactPopupBase::close();
}

void ArtifactEvolution::refresh() {
  engine::Log("ArtifactEvolution::refresh");
  ArtifactMgr& holdings = Holdings();
  // Price and sid are cleared first, so the early return below leaves nothing that ButtonTouch
  // would accept for an evolution.
  price_ = {};
  shown_sid_ = 0;
  for (engine::Node* base : icon_bases_) {
    if (base) base->removeChildByTag(kIconTag);
  }
  if (holdings.evol_target_id_ < 1 || holdings.evol_result_id_ < 1) {
    for (const char* name : {"base8/lb_02", "base8/lb_03", "base8/lb_04"}) AddTextStudio(tree_, name, "");
    coin_label_->setString("");
    diamond_label_->setString("");
    return;
  }
  SetArtifactIcon(holdings.evol_target_id_, icon_bases_[0]);
  price_ = EvolutionPriceOf(holdings.FindArtifactRarity(holdings.evol_target_id_));
  for (int k = 0; k < 3; ++k) {
    // Base 0 belongs to the target, so material k goes to base k + 1. An id below 1 marks an
    // unused slot, whose base stays empty.
    if (holdings.evol_material_ids_[k] > 0) SetMaterialIcon(holdings.evol_material_ids_[k], icon_bases_[k + 1]);
  }
  const _stArtifactData evolved = holdings.getArtifactGameData(holdings.FindArtifactIndex(holdings.evol_result_id_));
  const int sid = Player().evolution_sid_;
  // Name and effects come from the result's row but the level from the owned target, so the popup
  // shows the evolved artifact at the target's present level. A sid that is not owned counts as
  // level 0.
  const int level = holdings.owned_artifacts_.count(sid) != 0 ? holdings.GetArtifactLevel(sid) : 0;
  AddTextStudio(tree_, "base8/lb_02", GetString(evolved.name_text));
  AddTextStudio(tree_, "base8/lb_03", ArtifactEffectLines(evolved, level).c_str());
  AddTextStudio(tree_, "base8/lb_04", LevelText(level).c_str());
  coin_label_->setString(fmt::format("{}", price_.coins));
  diamond_label_->setString(fmt::format("{}", price_.diamonds));
  shown_sid_ = sid;
}

void ArtifactEvolution::ButtonTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::kEnded) return;
  const int tag = dynamic_cast<engine::Node*>(sender)->getTag();
  engine::Log("ArtifactEvolution::ButtonTouch tag={} type={}", tag, static_cast<int>(type));
  engine::Log("evolution_eft_time_ {}", countdown_);
  if (countdown_ > 0 || sending_) return;
  ArtifactMgr& holdings = Holdings();
  UserManager& user = Player();
  if (tag == kChoose) {
    if (holdings.owned_artifacts_.empty()) return ShowRefusal(text::kNotEnoughUpgradableTreasure);
    ArtifactEvolutionSelect* selection = ArtifactEvolutionSelect::create();
    if (!selection) return;
    selection->opener_ = this;
    return ShowOnScene(selection, kSoundPopupOpen);
  }
  if (holdings.evol_result_id_ <= 0 || shown_sid_ == 0) {
    engine::Log("none evloution selected");
    return ShowRefusal(text::kSelectEvolveMethod);
  }
  if (tag == kNormal) {
    if (user.gold_ < price_.coins) {
      engine::Log("less gold");
      return ShowRefusal(text::kNotEnoughCoins);
    }
    holdings.is_prime_ = false;
  } else {
    if (user.diamond_ < price_.diamonds) {
      engine::Log("less dia");
      return ShowRefusal(text::kNotEnoughDiamonds);
    }
    holdings.is_prime_ = true;
  }
  // Nothing is charged at this point; the price was only compared with the balance. The request
  // follows when Update has run the time down.
  countdown_ = kEvolveSeconds;
  AddEffect(GetEffectHolder(), effect::kEvolve, kEffectX, kEffectY, 0, false, 1, 0);
}

void ArtifactEvolution::Update(float dt) {
  if (countdown_ <= 0) return;
  // The last tick may overshoot: 0.05 left and a dt of 0.1 give -0.05, which is set to 0 so that
  // the next tick returns at the top and the request goes out once.
  countdown_ -= dt;
  if (countdown_ > 0) return;
  countdown_ = 0;
  InProgress(true);
  // Set in the same tick that ends the countdown, so there is no gap in which a tap could start a
  // second evolution.
  sending_ = true;
  // What goes out is the target on show.
  Player().evolution_sid_ = shown_sid_;
  Network().SendRequest(REQ_ARTIFACT_EVOLUTION, "", WhileAlive(this, &ArtifactEvolution::HttpRequestCallback));
}

void ArtifactEvolution::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  sending_ = false;
  // A failed exchange is not a failed evolution: nothing was spent, the target stays for another try.
  if (!AnswerOk(Network().HttpRequestCallback(client, response))) return;
  UpdateInterfaceThroughServerData();
  Holdings().ResetEvolTargetIds();
  refresh();
}

void ArtifactEvolution::UpdateInterfaceThroughServerData() {
  ArtifactMgr& holdings = Holdings();
  ArtifactEvolutionSuccess* result = nullptr;
  if (holdings.success_ == kEvolutionFailed) {
    result = ArtifactEvolutioneFail::create();
  } else if (holdings.success_ > kEvolutionFailed && holdings.success_ <= kEvolutionGreat) {
    result = ArtifactEvolutionSuccess::create();
  }
  if (result) {
    result->opener_ = this;
    ShowOnScene(result, kSoundPopupOpen);
  }
  engine::Log("SetWhetherisSuccessOrNot : {}", holdings.success_);
  // 0 is also the failure code, so the field speaks for an answer only until this line.
  holdings.success_ = 0;
}

ArtifactEvolutionSuccess* ArtifactEvolutionSuccess::create() {
  return CreateEnlisted<ArtifactEvolutionSuccess>(
      [](ArtifactEvolutionSuccess* popup) { Holdings().current_popup_.reset(popup); });
}

bool ArtifactEvolutionSuccess::init() {
  engine::Node* tree = engine::LayoutReader::load("ui/artifact/artifact_result_01.csb");
  addChild(tree, 0, "Base_artifact_result_01");
  SetArtifactPopup(tree);
  if (!ArtifactPopupBase::init()) return false;
  const ArtifactMgr& holdings = Holdings();
  const _stArtifactData evolved = holdings.getArtifactGameData(holdings.FindArtifactIndex(holdings.evolved_id_));
  // The level is looked up by the sid that Update stored before sending, while name, icon and
  // effects go by evolved_id_.
  const int level = holdings.GetArtifactLevel(Player().evolution_sid_);
  AddTextStudio(tree, "lb_02", GetString(evolved.name_text));
  SetArtifactIcon(holdings.evolved_id_, nullptr);
  SetClose(tree);
  AddTextStudio(tree, "lb_04", LevelText(level).c_str());
  AddTextStudio(tree, "lb_03", ArtifactEffectLines(evolved, level).c_str());
  AddEffect(this, effect::kUpgrade3, kEffectX, kEffectY, 0, false, 1, 0);
  FillLayoutLabels(tree, kSuccessLabels);
  return true;
}

void ArtifactEvolutionSuccess::close() {
  ArtifactMgr& holdings = Holdings();
  holdings.multi_select_ = false;
  Forget(holdings.current_popup_, this);
  ArtifactPopupBase::close();
}

// Hides the inherited create, which would build the success popup; close is shared with the base.
ArtifactEvolutioneFail* ArtifactEvolutioneFail::create() {
  return CreateEnlisted<ArtifactEvolutioneFail>(
      [](ArtifactEvolutioneFail* popup) { Holdings().current_popup_.reset(popup); });
}

bool ArtifactEvolutioneFail::init() {
  engine::Node* tree = engine::LayoutReader::load("ui/artifact/artifact_result_02.csb");
  addChild(tree, 0, "Base_artifact_result_02");
  SetArtifactPopup(tree);
  // Not the success popup's init: this one has a layout of its own.
  if (!ArtifactPopupBase::init()) return false;  // NOLINT(bugprone-parent-virtual-call)
  SetArtifactIcon(Holdings().evolved_id_, nullptr);
  SetClose(tree);
  FillLayoutLabels(tree, kFailLabels);
  return true;
}

}  // namespace game
