// What the mail, friends, achievement and attendance screens share: goods pictures and names, the reward slot of the
// result layout, the position of a list's scroll thumb and the answer check of their requests.
#pragma once

#include <string>

#include "engine/net/http_request.h"
#include "engine/scene/node.h"
#include "engine/ui/scroll_view.h"

namespace game {

// Sounds of these screens.
inline constexpr int kSoundButton = 9;

// The picture of goods `type` (its row of the goods table), or null for an unknown type.
engine::Node* GoodsPicture(int type);
// The name of goods `type`, or "" for an unknown type.
std::string GoodsName(int type);

// Fills a reward slot of the result layout ("icon_a1" and its kind): shows it, puts `picture` at the slot's centre
// (the slot keeps it), the amount with thousands commas into "lb_n" and `name` into "lb".
void FillRewardSlot(engine::Node* slot, engine::Node* picture, int amount, const std::string& name);

// How far up a vertical list stands: 1 while it shows its top (or is no taller than its view), 0 at its bottom.
float ListTopRatio(const engine::ScrollView& list);
// The y of a scroll thumb that travels `travel` points above `bottom`: at the top of its track while the list shows
// its top, at `bottom` when it shows its end.
inline float ScrollThumbY(const engine::ScrollView& list, float bottom, float travel) {
  return bottom + ListTopRatio(list) * travel;
}

// Whether the exchange failed on the way (no answer, or a status outside 2xx); shows the system's message box with
// `title` and the HTTP code when it did.
bool ExchangeFailed(engine::HttpResponse* response, const char* title);

}  // namespace game
