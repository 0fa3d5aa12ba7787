// The achievement lists: the server's progress per type, its completed achievements, and the rows the achievement
// popup shows. Progress replaces the record of its type and a completion the record of its id, so that a second
// login reports nothing new.
#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "game/model/model_link.h"
#include "game/model/tables/meta.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"

namespace game {
namespace {

// Keeps the achievement popup in step with the server. Pushed progress is held by type and
// completions by id, both built on rows of g_achieve_data. UpdatAchievementViewLists then merges
// the two into the view list. It replaces or removes rows there but adds none, so
// InitAchievementData must have filled that list first, as the constructor does. Call the update
// after a batch of pushes, because the pushes themselves leave the view untouched.
constexpr int kAchieveTypes = 65;
// Achievements that the platform's game service also knows.
constexpr int kPlatformAchievements[] = {1, 7, 14, 32, 78, 93, 172, 182, 187, 215, 239, 315};

// A view or completed record from achievement row `row`.
_AchievementData FromRow(const _stAchieveData& row) {
  // Progress and state are not in the table and keep the record's defaults here, so a caller that
  // knows them sets them afterwards.
  _AchievementData data;
  data.name = std::string(TextOf(row.name_text));
  data.description = std::string(TextOf(row.desc_text));
  data.type = row.type;
  data.step = row.step;
  data.target = row.target;
  data.reward_type = row.reward_type;
  data.reward_amount = row.reward_amount;
  data.id = row.id;
  data.last_step = row.last_step;
  return data;
}

// List may deduce to a const vector, so const and non-const methods share this search. The result
// is the list's end when nothing matches, and it goes stale once the list grows or shrinks.
template <class List, class Match>
auto FindIn(List& list, Match match) {
  return std::find_if(list.begin(), list.end(), match);
}

// The step after `step` of its type, or null after the last.
const _stAchieveData* NextStep(const _AchievementData& step) {
  // Matches on type and step number, so the table's row order does not matter here: step 2 of a
  // type looks for step 3 of that type.
  for (const auto& row : g_achieve_data) {
    if (row.type == step.type && row.step == step.step + 1) return &row;
  }
  return nullptr;
}

// Erases the first row of the type and leaves a list without one as it is. Erasing invalidates
// iterators, so don't call it from a loop over the same list.
void RemoveType(std::vector<_AchievementData>& list, int type) {
  const auto found = FindIn(list, [type](const _AchievementData& data) { return data.type == type; });
  if (found != list.end()) list.erase(found);
}

}  // namespace

void UserManager::PushAchievementData(int type, int count) {
  engine::Log("PushAchievementData type={} cnt={}", type, count);
  auto found = FindIn(achieve_progress_list_, [type](const _AchievementData& data) { return data.type == type; });
  if (found == achieve_progress_list_.end()) {
    // Appending may move the vector's storage, so the iterator is taken anew from the end.
    achieve_progress_list_.emplace_back();
    found = achieve_progress_list_.end() - 1;
    found->type = type;
  }
  // The count is a total that replaces the old one: 5 followed by 8 leaves 8, not 13.
  found->progress = count;
}

// A type never pushed gives 0 with a log line, so the result alone can't tell it from a real
// progress of 0.
int UserManager::GetAchievementData(int type) const {
  const auto found = FindIn(achieve_progress_list_, [type](const _AchievementData& data) { return data.type == type; });
  if (found != achieve_progress_list_.end()) return found->progress;
  engine::Log("GetAchievementData error type:{}", type);
  return 0;
}

void UserManager::PushAchievementComplete(int id, int state) {
  const auto* row = FindAchieve(id);
  if (!row) {
    engine::Log("PushAchievementComplete error : no achievement id={}", id);
    return;
  }
  _AchievementData data = FromRow(*row);
  // A completed step shows a full bar, whatever the progress list holds for its type.
  data.progress = row->target;
  data.state = state;
  engine::Log("push type{} state={} sec={}", data.type, state, engine::WallClockSeconds());
  // Matching by id lets a later push change the state, say from done to received, without a second
  // record.
  auto found = FindIn(achieve_complete_list_, [id](const _AchievementData& entry) { return entry.id == id; });
  if (found != achieve_complete_list_.end()) {
    *found = std::move(data);
  } else {
    achieve_complete_list_.push_back(std::move(data));
  }
  if (std::find(std::begin(kPlatformAchievements), std::end(kPlatformAchievements), id) !=
      std::end(kPlatformAchievements)) {
    // Runs on each push of a listed id, whatever its state and even when the record was already
    // there.
    GetModelLink().UnlockPlatformAchievement(id);
  }
}

void UserManager::RemoveCompleteAchievement(int id) {
  const auto found = FindIn(achieve_complete_list_, [id](const _AchievementData& data) { return data.id == id; });
  if (found != achieve_complete_list_.end()) achieve_complete_list_.erase(found);
}

// Returns -1 when the achievement has no completion record; IsBuyAbleHespin relies on that value
// to tell completed from not completed.
int UserManager::GetCompleteAchieveState(int id) const {
  const auto found = FindIn(achieve_complete_list_, [id](const _AchievementData& data) { return data.id == id; });
  return found != achieve_complete_list_.end() ? found->state : -1;
}

// The pointer leads into the view list. Fetch it again after InitAchievementData or
// UpdatAchievementViewLists, which may erase or overwrite rows.
const _AchievementData* UserManager::FindAchievementView(int type) const {
  const auto found = FindIn(achieve_view_list_, [type](const _AchievementData& data) { return data.type == type; });
  return found != achieve_view_list_.end() ? &*found : nullptr;
}

void UserManager::InitAchievementData() {
  achieve_progress_list_.clear();
  achieve_view_list_.clear();
  achieve_complete_list_.clear();
  achieve_view_complete_list_.clear();
  // Looping over types on the outside orders the rows by type, even if the table is ordered
  // otherwise.
  for (int type = 0; type < kAchieveTypes; ++type) {
    for (const auto& row : g_achieve_data) {
      if (row.type == type && row.step == 1) achieve_view_list_.push_back(FromRow(row));
    }
  }
  // Taken once, at the full list; the removals in UpdatAchievementViewLists don't change it.
  achieve_view_cnt_ = static_cast<int>(achieve_view_list_.size());
}

void UserManager::UpdatAchievementViewLists() {
  for (const auto& progress : achieve_progress_list_) {
    const int type = progress.type;
    const int count = progress.progress;
    bool stopped = false;
    // The first step not yet reached becomes the row on view. This needs the table to list the
    // steps of a type in ascending order.
    for (const auto& row : g_achieve_data) {
      if (row.type != type) continue;
      if (!AchieveStepReached(row, count)) {
        auto view = FindIn(achieve_view_list_, [type](const _AchievementData& data) { return data.type == type; });
        if (view != achieve_view_list_.end()) {
          *view = FromRow(row);
          // Set after the assignment, which replaced the whole record and its progress with it.
          view->progress = count;
        }
        stopped = true;
        break;
      }
      // With the last step reached and its reward received, the type has nothing left to offer and
      // leaves the popup.
      if (row.last_step == 1 && GetCompleteAchieveState(row.id) == ACHIEVE_RECEIVED) {
        RemoveType(achieve_view_list_, type);
        stopped = true;
        break;
      }
    }
    if (!stopped && g_achieve_data[kAchieveCount - 1].type != type) {
      engine::Log("SetAchievementData error : Couldn't find type={} cnt={}", type, count);
    }
  }

  achieve_view_complete_list_.clear();
  // Received steps first: a row that still offers a step already received moves on to the type's next step, which a
  // completion of the second loop may then offer in its turn.
  for (const auto& done : achieve_complete_list_) {
    if (done.state != ACHIEVE_RECEIVED) continue;
    achieve_view_complete_list_.push_back(done);
    if (done.last_step == 1) {
      RemoveType(achieve_view_list_, done.type);
      continue;
    }
    // Searched by id and not by type: a row that the first loop has already moved to a later step
    // must not be set back.
    const auto view = FindIn(achieve_view_list_, [&done](const _AchievementData& data) { return data.id == done.id; });
    const _stAchieveData* next = NextStep(done);
    if (view == achieve_view_list_.end() || !next) continue;
    // Read before the row is overwritten. The larger value wins: 50 in the row and 60 in the
    // progress list give 60.
    const int progress = std::max(view->progress, GetAchievementData(done.type));
    *view = FromRow(*next);
    view->progress = progress;
  }
  for (const auto& done : achieve_complete_list_) {
    if (done.state == ACHIEVE_RECEIVED) {
      continue;
    } else if (done.state == ACHIEVE_DONE) {
      // The popup offers the reward of the completed step in place of the later steps.
      for (auto& view : achieve_view_list_) {
        // The lowest completed step wins in either order. With the row at step 4 and steps 2 and 3
        // done, 3 then 2 ends at 2; with 2 first, step 3 fails the test and 2 stays.
        if (view.type == done.type && view.step >= done.step) view = done;
      }
    } else {
      engine::Log("achieve_view_complete_list_ fail");
    }
  }
}

}  // namespace game
