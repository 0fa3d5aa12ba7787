/*
 * Shows an endless run's results in two panels that share one layout. The section panel waits
 * until InfoRefresh adds the section's score to the total and starts a timed count-up. When its
 * time is out, update resets the section values, and a chain of delayed steps covers the screen,
 * loads the next segment and removes the panel, whose destructor hands play back to the layer. The
 * end panel counts up from init, reveals the box and sends one claim, after a delay or on leaving.
 */
#include "game/endless/endless_interim_popups.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "game/endless/endless_rules.h"
#include "game/model/game_manager.h"
#include "game/model/tables/text_keys.h"
#include "game/model/user_manager.h"
#include "game/net/network_manager.h"
#include "game/net/request_ids.h"
#include "game/play/game_layer.h"
#include "game/ui/get_string.h"
#include "game/ui/screen_link.h"
#include "game/ui/ui_helpers.h"

namespace game {
namespace {

constexpr float kCountUpSeconds = 0.1f;
// Each wait is slightly longer than the fade before it: 0.5 s over 0.4, 0.4 over 0.3 and 1.3 over
// 1.2. Keep that margin: with a shorter kBeforeLoadSeconds the next segment would be laid while
// the cover is still partly transparent. The whole chain takes 2.2 seconds.
constexpr float kBackdropFadeSeconds = 0.4f;
constexpr float kBeforeFadeSeconds = 0.5f;
constexpr float kCoverSeconds = 0.3f;
constexpr float kBeforeLoadSeconds = 0.4f;
constexpr float kUncoverSeconds = 1.2f;
constexpr float kBeforeEndSeconds = 1.3f;
constexpr int kRewardPopupZ = 25;
constexpr int kRewardWithoutPurchase = 1;
constexpr const char* kBoxAnimation = "ani_endless_01";
constexpr const char* kCountUpKey = "endless_count_up";

constexpr LabelEntry kCountLabels[] = {
    {"lb_01", text::kPoints},     {"lb_03", text::kPoints},  {"lb_04", text::kDistance},     {"lb_06", text::kTime},
    {"lb_07", text::kCombo},      {"lb_11", text::kCoin646}, {"lb_09", text::kDamagedCount}, {"lb_10", text::kGotemAll},
    {"lb_08", text::kPerfect645}, {"lb_12", text::kNice},
};

GameManager& Run() { return *GameManager::GetInstance(); }

engine::FiniteTimeAction* After(float seconds, std::function<void()> step) {
  return engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(step)));
}

}  // namespace

// --- The shared panel

bool EndlessResultPanel::BuildPanel(const char* panel, const char* other) {
  tree_ = engine::LayoutReader::load(kLayout);
  addChild(tree_, 0, kTreeName);
  panel_ = engine::LayoutChild(tree_, panel);
  if (panel_) panel_->setVisible(true);
  if (engine::Node* hidden = tree_->getChildByName(other)) hidden->setVisible(false);
  FillLayoutLabels(panel_, kCountLabels);
  gauge_bar_ = engine::LayoutChild<engine::LoadingBar>(panel_, "gage_bar");
  if (gauge_bar_) {
    gauge_bar_->setVisible(true);
    gauge_bar_->setPercent(0);
  }
  return panel_ != nullptr;
}

// Distance and time come from the run on both panels, the counts from the caller. The factors are
// mere text: a combo of 12 shows as "12 X 100", and no score is worked out here, so changing a
// factor changes the label alone.
void EndlessResultPanel::FillCounts(int combo, int perfect, int hits, int gotem, int coins, int nice) {
  const GameManager& run = Run();
  AddTextStudio(panel_, "lb_13", fmt::format("{:.1f}M", run.run_distance_).c_str());
  AddTextStudio(panel_, "lb_14", MakeTimeString(static_cast<int>(run.run_time_)).c_str());
  AddTextStudio(panel_, "lb_15", fmt::format("{} X 100", combo).c_str());
  AddTextStudio(panel_, "lb_16", fmt::format("{} X 30", perfect).c_str());
  AddTextStudio(panel_, "lb_17", fmt::format("{} X -200", hits).c_str());
  AddTextStudio(panel_, "lb_18", fmt::format("{} X 50", gotem).c_str());
  AddTextStudio(panel_, "lb_19", fmt::format("{}", coins).c_str());
  AddTextStudio(panel_, "lb_20", fmt::format("{} X 20", nice).c_str());
}

void EndlessResultPanel::ShowBox(int picture) {
  for (int p = 1; p <= endless::kBoxPictures; ++p) {
    if (engine::Node* box = panel_ ? panel_->getChildByName(fmt::format("p{}", p)) : nullptr) {
      box->setVisible(p == picture);
    }
  }
}

int EndlessResultPanel::ShownBox() const {
  for (int p = 1; p <= endless::kBoxPictures; ++p) {
    engine::Node* box = panel_ ? panel_->getChildByName(fmt::format("p{}", p)) : nullptr;
    if (box && box->isVisible()) return p;
  }
  return 0;
}

// --- Between segments

EndlessInterimFindingsPopup::EndlessInterimFindingsPopup() = default;

bool EndlessInterimFindingsPopup::init(GameLayer& layer) {
  if (!BasePopupLayer::init()) return false;
  layer_.reset(&layer);
  // The next segment's first start marker becomes the new start point.
  layer.course_.await_start_ = true;
  BuildPanel("base_01", "base_02");
  if (engine::Timeline* timeline = engine::LayoutReader::timeline(kLayout)) {
    tree_->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
  }
  scheduleUpdate();
  return true;
}

EndlessInterimFindingsPopup::~EndlessInterimFindingsPopup() {
  // Stops the spinner that NextMapLoad starts; doing it here covers the normal end and an early
  // removal alike.
  InProgress(false);
  // The run may have been left while the panel showed; then there is nothing to resume.
  if (GameLayer* layer = layer_.get()) layer->FinishSegmentHandOver();
}

void EndlessInterimFindingsPopup::InfoRefresh() {
  const GameManager& run = Run();
  // A segment number past the last section reads the last entry of section_best_combo_ instead of
  // running beyond it.
  const int section = std::clamp(run.endless_segment_, 0, kEndlessSections - 1);
  FillCounts(run.section_best_combo_[section], run.seg_perfect_cnt_, run.seg_hit_cnt_, run.seg_gotem_cnt_,
             run.seg_coin_, run.seg_nice_cnt_);
  show_timer_ = kShowSeconds;
  showing_ = true;
  // Must come before the schedule, since the ticks need its start value and target. It adds to the
  // run's total, so a second InfoRefresh would count the section twice.
  ScoreCulate();
  schedule([this](float dt) { ScoreLabelUpdate(dt); }, kCountUpSeconds, kCountUpKey);
}

void EndlessInterimFindingsPopup::ScoreCulate() {
  GameManager& run = Run();
  run.seg_score_ = endless::SectionScore(run);
  // The old total is kept for display before the score is added: with 1000 so far and a section
  // worth 300, the label starts at 1000 while endless_total_ is already 1300.
  shown_total_ = run.endless_total_;
  AddTextStudio(panel_, "lb_02", fmt::format("{}", shown_total_).c_str());
  run.endless_total_ += run.seg_score_;
}

void EndlessInterimFindingsPopup::ScoreLabelUpdate(float /*dt*/) {
  GameManager& run = Run();
  // A step of 0 ends the schedule. At one tick every 0.1 s, 30 steps take three seconds, which
  // fits inside the four of kShowSeconds.
  const int step = endless::CountUpStep(shown_total_, run.endless_total_, run.seg_score_, kCountUpSteps);
  if (step == 0) return unschedule(kCountUpKey);
  shown_total_ += step;
  // Only points won fill the box; a section that lost points lowers the total, not the gauge.
  if (step > 0) run.box_gauge_ += static_cast<float>(step);
  AddTextStudio(panel_, "lb_02", fmt::format("{}", shown_total_).c_str());
  const float percent = endless::GaugePercent(run.box_gauge_);
  if (gauge_bar_) gauge_bar_->setPercent(std::min(100.0f, percent));
  // The bar is capped at 100, but the box is chosen from the uncapped percentage.
  BoxEffect(percent);
}

void EndlessInterimFindingsPopup::BoxEffect(float percent) {
  // A result of 0 leaves the picture already shown in place, whereas ShowBox(0) would hide it.
  if (const int picture = endless::BoxPicture(percent); picture > 0) ShowBox(picture);
}

void EndlessInterimFindingsPopup::update(float dt) {
  BasePopupLayer::update(dt);
  if (!showing_) return;
  show_timer_ -= dt;
  if (show_timer_ > 0) return;
  // Cleared first so that the hand-over starts once; later frames return above.
  showing_ = false;
  if (GameLayer* layer = layer_.get(); layer && layer->fade_overlay_) {
    layer->fade_overlay_->runAction(engine::FadeTo::create(kBackdropFadeSeconds, 0));
  }
  runAction(After(kBeforeFadeSeconds, [this] { NextFade(this); }));
  GameManager& run = Run();
  // The assignment below resets just the EndlessSection part of the GameManager. The copy saves
  // the three values that carry on, which are the segment number, the running total and the box
  // gauge; a new field of the struct starts at its default unless it is restored here too.
  const EndlessSection kept = run;
  static_cast<EndlessSection&>(run) = EndlessSection{};
  run.endless_segment_ = kept.endless_segment_;
  run.endless_total_ = kept.endless_total_;
  run.box_gauge_ = kept.box_gauge_;
}

void EndlessInterimFindingsPopup::NextFade(engine::Node* /*node*/) {
  setVisible(false);
  if (GameLayer* layer = layer_.get(); layer && layer->cover_overlay_) {
    layer->cover_overlay_->runAction(engine::FadeTo::create(kCoverSeconds, 255));
  }
  runAction(After(kBeforeLoadSeconds, [this] { NextMapLoad(this); }));
}

void EndlessInterimFindingsPopup::NextMapLoad(engine::Node* /*node*/) {
  InProgress(true);
  if (GameLayer* layer = layer_.get()) {
    layer->LoadNextSegment();
    if (layer->cover_overlay_) layer->cover_overlay_->runAction(engine::FadeTo::create(kUncoverSeconds, 0));
  }
  runAction(After(kBeforeEndSeconds, [this] { NextFadeEnd(this); }));
}

void EndlessInterimFindingsPopup::NextFadeEnd(engine::Node* /*node*/) {
  setVisible(true);
  removeFromParent();
}

// --- The end of the run

bool EndlessInterimFindingsEndPopup::init() {
  if (!BasePopupLayer::init()) return false;
  // The result screen stays behind, dimmed.
  addChild(CreateDimBackground());
  BuildPanel("base_02", "base_01");
  AddTextStudio(panel_, "title_lb", GetString(text::kPoints));
  AddTextStudio(panel_, "lb_21", GetString(text::kYouGotBox));
  const GameManager& run = Run();
  FillCounts(run.best_combo_, run.perfect_cnt_, run.hit_cnt_, run.gotem_cnt_, run.run_coin_, run.nice_cnt_);
  AddTextStudio(panel_, "lb_02", "0");
  ShowBox(0);
  schedule([this](float dt) { ScoreLabelUpdate(dt); }, kCountUpSeconds, kCountUpKey);
  scheduleUpdate();
  return true;
}

EndlessInterimFindingsEndPopup::~EndlessInterimFindingsEndPopup() {
  static_cast<EndlessSection&>(Run()) = EndlessSection{};
}

void EndlessInterimFindingsEndPopup::ScoreLabelUpdate(float /*dt*/) {
  const int score = Run().run_score_;
  shown_score_ += endless::CountUpStep(shown_score_, score, score, kCountUpSteps);
  AddTextStudio(panel_, "lb_02", fmt::format("{}", shown_score_).c_str());
  if (gauge_bar_) gauge_bar_->setPercent(std::min(100.0f, endless::GaugePercent(static_cast<float>(shown_score_))));
  // The box is decided once, from the final score, so nothing is revealed while the label is still
  // counting.
  if (shown_score_ != score) return;
  unschedule(kCountUpKey);
  CallBoxEffect();
}

void EndlessInterimFindingsEndPopup::CallBoxEffect() {
  const int picture = endless::BoxPicture(endless::GaugePercent(static_cast<float>(Run().run_score_)));
  ShowBox(picture);
  if (engine::Node* earned = panel_ ? panel_->getChildByName("lb_21") : nullptr) earned->setVisible(picture > 0);
  if (picture > 0) {
    box_timeline_ = engine::LayoutReader::timeline(kLayout);
    if (box_timeline_ && box_timeline_->hasAnimation(kBoxAnimation)) {
      tree_->runAction(box_timeline_.get());
      box_timeline_->play(kBoxAnimation, false);
    }
  }
  // Set even when no box was earned: the claim goes out either way, and its answer is what removes
  // the panel.
  claim_timer_ = kClaimDelay;
}

void EndlessInterimFindingsEndPopup::update(float dt) {
  BasePopupLayer::update(dt);
  // Zero means not running, so nothing is claimed before the count-up ends, nor again after the
  // timer has fired.
  if (claim_timer_ <= 0) return;
  claim_timer_ -= dt;
  if (claim_timer_ > 0) return;
  claim_timer_ = 0;
  if (box_timeline_) box_timeline_->pause();
  SendClaim(true);
}

void EndlessInterimFindingsEndPopup::CallBoxEffectEnd() { SendClaim(true); }

void EndlessInterimFindingsEndPopup::SendClaim(bool spinner) {
  // The timer, CallBoxEffectEnd and onExit can all get here. The flag is set before the request
  // goes out, so a panel sends one claim.
  if (claim_sent_) return;
  claim_sent_ = true;
  if (spinner) InProgress(true);
  Network().SendRequest(REQ_ENDLESS_END_REWARD, "",
                        WhileAlive(this, &EndlessInterimFindingsEndPopup::HttpRequestCallback));
}

void EndlessInterimFindingsEndPopup::onExit() {
  // Its answer reaches the model without the panel, which will not be there to stop a spinner.
  if (!claim_sent_) SendClaim(false);
  EndlessResultPanel::onExit();
}

void EndlessInterimFindingsEndPopup::HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response) {
  InProgress(false);
  const bool ok = Network().HttpRequestCallback(client, response).ok();
  UserManager& user = *UserManager::GetInstance();
  engine::Log("g_UserMgr->reward_list_.size()={}", user.reward_list_.size());
  engine::Node* parent = getParent();
  if (ok && !user.reward_list_.empty() && parent) {
    // Copied, because front() refers into the list that is cleared next. The popup goes to the
    // parent, since this panel removes itself below and would take a child with it.
    const _stRewardData reward = user.reward_list_.front();
    user.reward_list_.clear();
    if (BasePopupLayer* popup = GetUiScreenLink().CreateShopBuyCompletePopup(reward, kRewardWithoutPurchase)) {
      parent->addChild(popup, kRewardPopupZ);
    }
  }
  // Also reached on failure, so a failed claim does not leave the panel over the result. onExit
  // then finds claim_sent_ set and sends nothing more.
  removeFromParent();
}

}  // namespace game
