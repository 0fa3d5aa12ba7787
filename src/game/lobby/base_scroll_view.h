// A scroll view of equal cells in a grid, filled row by row from the top left, that selects the cell a tap ends on
// and marks it with a picture. No screen of this build uses it.
#pragma once

#include "engine/sprite/sprite.h"
#include "engine/ui/scroll_view.h"

namespace game {

class BaseScrollView : public engine::ScrollView {
 public:
  static constexpr int kNone = -1;

  // `items` cells of `cell` size, `columns` a row in `rows` rows, seen through a view of `view` size.
  static BaseScrollView* create(const engine::Size& view, int items, int columns, int rows, const engine::Size& cell) {
    return engine::Create<BaseScrollView>(view, items, columns, rows, cell);
  }
  using ScrollView::init;
  bool init(const engine::Size& view, int items, int columns, int rows, const engine::Size& cell);
  // The content takes columns x rows cells and shows its top.
  virtual bool init(const engine::Size& view);
  // Keeps `index` as the selection and puts the selection picture on its cell; a negative index hides it.
  virtual void OnSelected(const int& index);

  // The rectangle of cell `index` within the content; the zero rectangle without columns.
  engine::Rect GetCellRect(int index) const;
  // The cell under a point of the content, or kNone.
  int CellAt(const engine::Vec2& at) const;
  // Replaces the selection picture (a frame of the sprite-frame cache, drawn `offset` from the cell's corner).
  void AddSelectedSprite(const char* frame, const engine::Vec2& offset);

  int get_selected() const { return selected_; }
  int get_item_count() const { return items_; }

  void onTouchEnded(engine::Touch* touch) override;

 private:
  int items_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  engine::Size cell_;
  int selected_ = kNone;
  engine::Sprite* selection_ = nullptr;  // in the content
  engine::Vec2 selection_offset_;
};

}  // namespace game
