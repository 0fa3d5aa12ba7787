// The text lookup that every label goes through: the English half of a text-table record, whatever language the
// player chose.
#pragma once

#include "game/model/tables/texts.h"

namespace game {

// The English text of record `id`, NUL-terminated and valid for the life of the process; the empty text for an id
// outside the table. Many texts are printf formats that callers fill with FormatText; texts 167 and 4032 hold a bare
// "%" and are shown as they stand.
const char* GetString(const int& id);

}  // namespace game
