// The artifact team popup: a list of saved teams of five artifacts, each a row with a select and a delete button.
// Nothing in the game saves a team yet, so the list stays empty and the popup shows its layout alone.
#pragma once

#include <map>

#include "game/collection/artifact_popup_base.h"
#include "game/ui/rscroll_view_item.h"

namespace game {

struct CombinationListData {
  int team_id = 0;
  int slots[5] = {};
};

// The saved teams by team id.
std::multimap<int, CombinationListData>& ArtifactTeams();

class CombinationListViewItem final : public RScrollViewItem {
 public:
  static constexpr const char* kLayout = "ui/artifact/artifact_team_list.csb";
  static CombinationListViewItem* create(const CombinationListData& team) {
    return engine::Create<CombinationListViewItem>(team);
  }
  using RScrollViewItem::init;
  bool init(const CombinationListData& team);
  void ButtonTouch(engine::Ref* sender, engine::TouchEventType type);
  void selectCombination(int /*team_id*/) {}
  // Forgets the team and rebuilds the open popup's list.
  void deleteCombination(int team_id);

 private:
  enum Button { kSelect = 0, kDelete = 1 };
  CombinationListData team_;
};

class ArtifactCombination final : public ArtifactPopupBase {
 public:
  static constexpr const char* kLayout = "ui/artifact/artifact_team.csb";
  static ArtifactCombination* create() { return engine::Create<ArtifactCombination>(); }
  bool init() override;
  void close() override;
};

}  // namespace game
