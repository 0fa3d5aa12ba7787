/*
 * Gives the server link somewhere to call before the screens exist. Calls go through the installed
 * link when one is set and otherwise to a static fallback that writes a log line and draws
 * nothing, so callers need no null check.
 */
#include "game/net/screen_link.h"

#include "engine/base/log.h"

namespace game {

namespace {

class LoggingScreenLink final : public ScreenLink {
 public:
  void ShowUnablePopup(std::string_view text) override { engine::Log("no screen for the refusal: {}", text); }
  void ShowClientClosePopup(std::string_view text) override { engine::Log("no screen for the closure: {}", text); }
  void RefreshPopup(engine::Node*) override { engine::Log("no screen to refresh"); }
  void UpdateInterfaceThroughServerData(engine::Node*) override { engine::Log("no screen to update"); }
  void CreateGachaArtifactsCompletePopUp(engine::Node*, const std::vector<stRewardResult>& artifacts) override {
    engine::Log("no screen for {} new artifacts", artifacts.size());
  }
  void CreateShopBuyCompletePopUp(engine::Node*, int goods_type, int id, int) override {
    engine::Log("no screen for the purchase of {} {}", goods_type, id);
  }
  // Logs the level as passed, so a level 1 artifact reads as level 0.
  void SetArtifactStringLabel(engine::Node*, const _stArtifactData&, int level) override {
    engine::Log("no screen for the artifact label, level {}", level);
  }
};

LoggingScreenLink logging_link;
ScreenLink* installed = nullptr;

}  // namespace

void SetScreenLink(ScreenLink* link) { installed = link; }
// Looks the link up on each call; a reference kept across SetScreenLink goes on naming the former
// link.
ScreenLink& GetScreenLink() { return installed ? *installed : logging_link; }

}  // namespace game
