// The panels of an endless run's results. Between segments, the section result: four seconds of the section's
// counts with its score counted into the running total and the box gauge, then a fade while the play layer lays the
// next segment, and, as it goes, the hero dropped back into play. At the end of the run, over the result screen, the
// run's totals with the score counted into the box gauge, the box earned, and the claim of that box.
#pragma once

#include "engine/base/ref.h"
#include "engine/net/http_request.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/loading_bar.h"
#include "game/ui/base_popup_layer.h"

namespace game {

class GameLayer;

// What both panels share: the layout, its labels and the box pictures.
class EndlessResultPanel : public BasePopupLayer {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_result_endless.csb";
  static constexpr const char* kTreeName = "Base_hespin_result_endless";

  engine::Node* tree() const { return tree_; }
  engine::Node* panel() const { return panel_; }
  engine::LoadingBar* gauge() const { return gauge_bar_; }
  // The box picture shown now (1..5), 0 for none.
  int ShownBox() const;

 protected:
  // Loads the layout and shows `panel` ("base_01" or "base_02") with its labels.
  bool BuildPanel(const char* panel, const char* other);
  void FillCounts(int combo, int perfect, int hits, int gotem, int coins, int nice);
  void ShowBox(int picture);

  engine::Node* tree_ = nullptr;
  engine::Node* panel_ = nullptr;
  engine::LoadingBar* gauge_bar_ = nullptr;
};

class EndlessInterimFindingsPopup final : public EndlessResultPanel {
 public:
  static constexpr float kShowSeconds = 4.0f;
  static constexpr int kCountUpSteps = 30;

  // Created by the play layer's hand-over; marks the layer as between segments.
  static EndlessInterimFindingsPopup* create(GameLayer& layer) {
    return engine::Create<EndlessInterimFindingsPopup>(layer);
  }
  EndlessInterimFindingsPopup();
  // Drops the hero back into the play layer, when it is still there.
  ~EndlessInterimFindingsPopup() override;
  using EndlessResultPanel::init;
  bool init(GameLayer& layer);
  void update(float dt) override;

  void InfoRefresh();
  void ScoreCulate();
  void ScoreLabelUpdate(float dt);
  void BoxEffect(float percent);
  void NextFade(engine::Node* node);
  void NextMapLoad(engine::Node* node);
  void NextFadeEnd(engine::Node* node);

  bool showing() const { return showing_; }
  int shown_total() const { return shown_total_; }

 private:
  float show_timer_ = 0;
  bool showing_ = false;
  int shown_total_ = 0;
  engine::Weak<GameLayer> layer_;
};

class EndlessInterimFindingsEndPopup final : public EndlessResultPanel {
 public:
  static constexpr float kClaimDelay = 1.5f;
  static constexpr int kCountUpSteps = 10;

  static EndlessInterimFindingsEndPopup* create() { return engine::Create<EndlessInterimFindingsEndPopup>(); }
  // Clears the run's endless section values for the next run.
  ~EndlessInterimFindingsEndPopup() override;
  bool init() override;
  // A panel taken away before its claim went out (the result left early) still claims the box.
  void onExit() override;
  void update(float dt) override;

  void ScoreLabelUpdate(float dt);
  void CallBoxEffect();
  void CallBoxEffectEnd();
  void HttpRequestCallback(engine::HttpClient* client, engine::HttpResponse* response);

  bool claim_sent() const { return claim_sent_; }
  int shown_score() const { return shown_score_; }
  float claim_timer() const { return claim_timer_; }

 private:
  void SendClaim(bool spinner);

  bool claim_sent_ = false;
  float claim_timer_ = 0;
  int shown_score_ = 0;
  engine::RefPtr<engine::Timeline> box_timeline_;
};

}  // namespace game
