// The hespins' costumes 0..3: the chosen one and the one on view, kept in the key-value store, and their files.
#include <fmt/format.h>

#include "game/model/user_manager.h"
#include "game/model/user_manager_store.h"

namespace game {
namespace {

// Stores two costume numbers per hespin, the chosen one and the one on view, and turns either into
// a file name from g_hespin_data. The setters store any number; the range check comes at the file
// lookup, which answers a bad hespin or costume with an empty string. EqualizeHespinCostume drops
// a preview by copying the chosen costume over the viewed one.
constexpr int kCostumes = 4;

// Hespin 3 gives "hespin_costume_3" for the choice and "hespin_costume_view_3" for the view. A
// change to these names orphans the stored costumes.
std::string CostumeKey(int index, bool view) {
  return view ? fmt::format("hespin_costume_view_{}", index) : fmt::format("hespin_costume_{}", index);
}

// Costume 0 takes the record's first entry, 1 the second, 2 and 3 the third; -1 for another costume.
int CostumeEntry(int costume) {
  if (costume < 0 || costume >= kCostumes) return -1;
  return costume < 2 ? costume : 2;
}

// The field is a pointer to an array member of the record, so skeletons, atlases and head skins
// share the same checks.
template <class Field>
std::string CostumeFile(int index, int costume, Field field) {
  const int entry = CostumeEntry(costume);
  if (index < 0 || index >= kHespinCount || entry < 0) return {};
  return std::string((g_hespin_data[index].*field)[entry]);
}

}  // namespace

int UserManager::GetHespinCostume(int index, bool view) const {
  // A hespin without a stored value wears costume 0.
  return Store().getIntegerForKey(CostumeKey(index, view), 0);
}

void UserManager::SetHespinCostume(int index, int costume, bool view) {
  Store().setIntegerForKey(CostumeKey(index, view), costume);
}

void UserManager::InitHespinCostume() {
  for (int index = 0; index < kHespinCount; ++index) {
    SetHespinCostume(index, 0, false);
    SetHespinCostume(index, 0, true);
  }
}

void UserManager::EqualizeHespinCostume() {
  for (int index = 0; index < kHespinCount; ++index) SetHespinCostume(index, GetHespinCostume(index, false), true);
}

std::string UserManager::GetHespinCostumeFile(int index, int costume) const {
  return CostumeFile(index, costume, &_stHespinData::skeleton_files);
}

std::string UserManager::GetHespinAtlasFile(int index, int costume) const {
  return CostumeFile(index, costume, &_stHespinData::atlas_files);
}

// The bool overload: false as second argument means the chosen costume, whereas the integer 0
// picks the other overload and means costume 0.
std::string UserManager::GetHespinCostumeFile(int index, bool view) const {
  return GetHespinCostumeFile(index, GetHespinCostume(index, view));
}

std::string UserManager::GetHespinAtlasFile(int index, bool view) const {
  return GetHespinAtlasFile(index, GetHespinCostume(index, view));
}

// Follows the chosen costume, so a preview does not change the head.
std::string UserManager::GetHespinHeadSkinFile(int index) const {
  return CostumeFile(index, GetHespinCostume(index, false), &_stHespinData::head_skins);
}

}  // namespace game
