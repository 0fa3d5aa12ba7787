/*
 * Looks up goods for display, fills reward slots, measures how far a list is scrolled and reports
 * failed exchanges; nothing here keeps state between calls.
 */
#include "game/lobby/social/social_widgets.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/message_box.h"
#include "engine/ui/layout_reader.h"
#include "game/model/tables/meta.h"
#include "game/model/tables/texts.h"
#include "game/model/user_manager.h"
#include "game/ui/ui_helpers.h"

namespace game {

engine::Node* GoodsPicture(int type) {
  UserManager& user = *UserManager::GetInstance();
  return user.getGoodsIcon(user.getGoodsInfoId(type));
}

std::string GoodsName(int type) {
  const int row = FindGoodsRow(type);
  return row < 0 ? std::string() : std::string(TextOf(g_goods_data[row].name_text));
}

void FillRewardSlot(engine::Node* slot, engine::Node* picture, int amount, const std::string& name) {
  if (!slot) return;
  slot->setVisible(true);
  // A missing picture is allowed: amount and name are still written.
  if (picture) {
    picture->setPosition(slot->getContentSize().width / 2, slot->getContentSize().height / 2);
    slot->addChild(picture);
  }
  AddTextStudio(slot, "lb_n", itostrcomma(amount).c_str());
  AddTextStudio(slot, "lb", name.c_str());
}

float ListTopRatio(const engine::ScrollView& list) {
  const float lowest = list.minContainerOffset().y;
  // A list that fits its view cannot scroll; returning here also avoids dividing by zero.
  if (lowest >= 0) return 1;
  const float y = list.getContentOffset().y;
  // With a lowest offset of -600, an offset of -150 gives 0.25. Pulling past either end stays
  // within 0 and 1: 20 gives 0 and -650 gives 1.
  return std::clamp(std::fabs(std::min(y, 0.0f)) / std::fabs(lowest), 0.0f, 1.0f);
}

bool ExchangeFailed(engine::HttpResponse* response, const char* title) {
  if (response && response->isSucceed()) return false;
  // Without any response the box shows code 0 and an empty text.
  const long code = response ? response->getResponseCode() : 0;
  engine::MessageBox(response ? response->getErrorBuffer() : std::string(), fmt::format("{}{}", title, code));
  return true;
}

}  // namespace game
