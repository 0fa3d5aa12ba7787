// The strip across the top of every menu: coins, diamonds, stars, the account level with its experience gauge, the
// nickname and picture, and the entry tickets with their refill countdown (the endless tickets in the endless
// menus). Its one-second tick is also what runs the ticket refill clock. Its buttons lead to the shop tabs, mail,
// options, the profile and back.
#pragma once

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace game {

class MenuTopBar final : public engine::Node {
 public:
  static constexpr const char* kLayout = "ui/general_ui/hespin_top.csb";
  static constexpr const char* kBackLayout = "ui/general_ui/hespin_back.csb";
  static constexpr const char* kBaseName = "Base_hespin_top";
  static constexpr int kEndlessTicketCap = 5;

  static MenuTopBar* create() { return engine::Create<MenuTopBar>(); }
  bool init() override;
  void onEnter() override;

  void ChangeLanguageLabel_hespin_top();
  void RefreshFrofileIcon();
  void SetHeartLabel(int count);
  // Writes the countdown and runs the refill clock one second on.
  void SetTimeLabel(int seconds);
  // The one-second refresh.
  void Update(float dt);  // NOLINT(bugprone-virtual-near-miss): a timer's callback, not the per-step update
  // Writes coins, diamonds and stars when the model's differ from what the bar shows.
  void RefreshBalances();
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);

  // The ticket labels' texts for the endless tickets: "  n/5" and "+excess".
  static std::string EndlessTicketText(int tickets);
  static std::string EndlessExcessText(int tickets);
  // The experience percentage within the current level.
  static int ExperiencePercent(int level, int exp);

 private:
  enum Button {
    kTickets = 0,
    kCoins = 1,
    kDiamonds = 2,
    kMail = 3,
    kOptions = 4,
    kLevel = 5,
    kShop = 6,
    kBack = 7,
  };
  bool ShowsEndlessTickets() const;
  void ShowTicketPanel(bool first);
  bool TouchAllowed(int tag) const;

  engine::Text* gold_ = nullptr;
  engine::Text* cash_ = nullptr;
  engine::Text* star_ = nullptr;
  engine::Text* level_ = nullptr;
  engine::Text* exp_ = nullptr;
  engine::Text* nickname_ = nullptr;
  engine::LoadingBar* level_gage_ = nullptr;
  engine::Text* tickets_ = nullptr;
  engine::Text* ticket_time_ = nullptr;
  engine::Node* ticket_icon_ = nullptr;
  engine::Node* endless_icon_ = nullptr;
  engine::Node* profile_ = nullptr;
  // What the balance labels show; -1 before the first refresh.
  int shown_gold_ = -1;
  int shown_diamond_ = -1;
  int shown_star_ = -1;
  bool ticked_ = false;
};

}  // namespace game
