/*
 * Binds handlers and texts to loaded layout trees, builds effects and icons, and formats numbers.
 * Both touch binders go through one template that looks a widget up by path and type. The text
 * setters end in the overload that just finds the child, so a missing child comes back as null
 * from them too. Effects take their files and animation from the effect table, while icons build a
 * sprite frame name from a number.
 */
#include "game/ui/ui_helpers.h"

#include <fmt/format.h>

#include <cstdint>

#include "engine/base/log.h"
#include "engine/ui/layout_reader.h"
#include "game/model/tables/effects.h"
#include "game/model/user_manager.h"

namespace game {
namespace {

constexpr int kOwnProfile = -1;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

template <class T>
T* BindTouch(engine::Node* tree, const char* name, int tag, engine::Widget::TouchListener handler) {
  // The cast gives null for a missing path as well as for a widget of another type, so nothing is
  // tagged or bound in either case.
  auto* widget = tree ? dynamic_cast<T*>(tree->findByPath(name)) : nullptr;
  if (!widget) return nullptr;
  widget->setTag(tag);
  widget->addTouchEventListener(std::move(handler));
  return widget;
}

}  // namespace

engine::Widget* AddButtonStudio(engine::Node* tree, const char* name, int tag, engine::Widget::TouchListener handler) {
  return BindTouch<engine::Widget>(tree, name, tag, std::move(handler));
}

engine::CheckBox* AddCheckBoxStudio(engine::Node* tree, const char* name, int tag,
                                    engine::Widget::TouchListener handler) {
  return BindTouch<engine::CheckBox>(tree, name, tag, std::move(handler));
}

engine::Text* AddTextStudio(engine::Node* tree, const char* name, const char* text) {
  engine::Text* label = AddTextStudio(tree, name);
  if (label) label->setString(text);
  return label;
}

engine::Text* AddTextStudio(engine::Node* tree, const char* name, int value) {
  // The temporary string lives until the whole call is finished, so the pointer stays valid while
  // the label is set.
  return AddTextStudio(tree, name, itostrcomma(value).c_str());
}

engine::Text* AddTextStudio(engine::Node* tree, const char* name) {
  return engine::LayoutChild<engine::Text>(tree, name);
}

engine::Label* AddLabelTTF(engine::Node* parent, const char* text, const int& size, const engine::Vec2& position) {
  auto* label = engine::Label::createWithTTF(text, kUiFont, static_cast<float>(size));
  parent->addChild(label);
  label->setPosition(position);
  return label;
}

engine::SkeletonAnimation* AddEffect(engine::Node* parent, const int& id, const float& x, const float& y, const int& z,
                                     const bool& loop, const int& scale_x, const int& tag) {
  const _stSpineEffectData* row = FindSpineEffect(id);
  if (!row) {
    engine::Log("AddEffect: no effect {}", id);
    return nullptr;
  }
  auto* effect = engine::SkeletonAnimation::create(row->json, row->atlas, 1.0f);
  parent->addChild(effect, z);
  effect->setPosition(x, y);
  effect->setScaleX(static_cast<float>(scale_x));
  effect->setAnimation(0, std::string(row->ani), loop);
  effect->setTag(tag);
  if (row->additive) effect->setBlendMode(engine::BlendMode::kAdditive);
  return effect;
}

engine::Sprite* GetPetIcon(int pet) {
  // Frame names count from 01: pet 0 gives res/f_icon_01.png.
  return engine::Sprite::createWithSpriteFrameName(fmt::format("res/f_icon_{:02d}.png", pet + 1));
}

engine::Sprite* GetProfileIcon(int n) {
  // Replaced before the clamp below, so a negative stored number also ends at picture 00.
  if (n == kOwnProfile) n = UserManager::GetInstance()->profile_img_no_;
  return engine::Sprite::createWithSpriteFrameName(fmt::format("res/profile_img_{:02d}.png", std::max(n, 0)));
}

std::string itostr(int n) { return fmt::format("{}", n); }

std::string itostrcomma(int n) {
  // The magnitude in 64 bits, so that the lowest int keeps its digits.
  const int64_t value = n;
  std::string digits = fmt::format("{}", value < 0 ? -value : value);
  std::string grouped;
  // Room for the digits, the commas and a sign: 1234567 reserves 7 + 2 + 1 = 10.
  grouped.reserve(digits.size() + digits.size() / 3 + 1);
  if (value < 0) grouped += '-';
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the count of digits left is a multiple of three: 1234567 gets one at i
    // = 1 (six left) and at i = 4 (three left). The test i > 0 keeps 123456 from starting with a
    // comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string MakeTimeString(int seconds) {
  if (seconds < kSecondsPerHour) {
    return fmt::format("{:02d}:{:02d}", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute);
  }
  // 3725 gives 1 hour, 125 / 60 = 2 minutes and 5 seconds, so 1:02:05; 3599 still takes the branch
  // above and gives 59:59.
  return fmt::format("{}:{:02d}:{:02d}", seconds / kSecondsPerHour, seconds % kSecondsPerHour / kSecondsPerMinute,
                     seconds % kSecondsPerMinute);
}

}  // namespace game
