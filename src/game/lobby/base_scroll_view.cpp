/*
 * Lays out equal cells in a content area whose y axis runs upwards, converts between cell index
 * and content position, and keeps one selected index with its marker sprite. GetCellRect and
 * CellAt mirror each other and must change together. A tap goes through CellAt to OnSelected,
 * which is virtual, so a subclass can react to the choice.
 */
#include "game/lobby/base_scroll_view.h"

#include "engine/input/events.h"

namespace game {
namespace {

constexpr int kSelectionZ = 1;

}  // namespace

bool BaseScrollView::init(const engine::Size& view, int items, int columns, int rows, const engine::Size& cell) {
  items_ = items;
  columns_ = columns;
  rows_ = rows;
  cell_ = cell;
  // The grid fields are stored first because the one-argument init sizes the content from
  // columns_, rows_ and cell_.
  return init(view);
}

bool BaseScrollView::init(const engine::Size& view) {
  if (!ScrollView::init(view, nullptr)) return false;
  setInnerContainerSize({static_cast<float>(columns_) * cell_.width, static_cast<float>(rows_) * cell_.height});
  setContentOffset(minContainerOffset(), false);
  return true;
}

engine::Rect BaseScrollView::GetCellRect(int index) const {
  if (columns_ <= 0) return {};
  const float content_height = getInnerContainerSize().height;
  // With 4 columns, 3 rows and cells of 100 x 50 the content is 150 high; index 5 is column 1, row
  // 1, so its origin is (100, 150 - 2 * 50) = (100, 50).
  return {{static_cast<float>(index % columns_) * cell_.width,
           content_height - static_cast<float>(index / columns_ + 1) * cell_.height},
          cell_};
}

int BaseScrollView::CellAt(const engine::Vec2& at) const {
  if (columns_ <= 0 || cell_.width <= 0 || cell_.height <= 0 || at.x < 0 || at.y < 0) return kNone;
  const int column = static_cast<int>(at.x / cell_.width);
  const int row = static_cast<int>((getInnerContainerSize().height - at.y) / cell_.height);
  // Without this check a point right of the last column would count as a cell of the next row.
  if (column >= columns_) return kNone;
  const int index = column + row * columns_;
  // The last row may be only partly filled, so a grid position can lie past the last item.
  return index < items_ ? index : kNone;
}

void BaseScrollView::OnSelected(const int& index) {
  selected_ = index;
  if (!selection_) return;
  selection_->setVisible(index >= 0);
  if (index >= 0) selection_->setPosition(GetCellRect(index).origin + selection_offset_);
}

void BaseScrollView::AddSelectedSprite(const char* frame, const engine::Vec2& offset) {
  if (selection_) selection_->removeFromParent();
  selection_ = engine::Sprite::createWithSpriteFrameName(frame);
  selection_offset_ = offset;
  if (!selection_) return;
  selection_->setAnchorPoint({0, 0});
  getInnerContainer()->addChild(selection_, kSelectionZ);
  // Applies the current selection to the new picture, which is hidden while nothing is selected.
  OnSelected(selected_);
}

void BaseScrollView::onTouchEnded(engine::Touch* touch) {
  // A tap selects; a drag only scrolls.
  const bool tap = !isDragging();
  ScrollView::onTouchEnded(touch);
  if (!tap || !touch) return;
  const engine::Vec2 in_view = convertToNodeSpace(touch->getLocation());
  const engine::Size view = getViewSize();
  // The content can reach beyond the view, so a release outside it could otherwise select a cell
  // that is scrolled out of sight.
  if (in_view.x < 0 || in_view.y < 0 || in_view.x > view.width || in_view.y > view.height) return;
  const int index = CellAt(getInnerContainer()->convertToNodeSpace(touch->getLocation()));
  if (index != kNone) OnSelected(index);
}

}  // namespace game
