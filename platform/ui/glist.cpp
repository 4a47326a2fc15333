/*
 * Keeps a map from row number to row object in step with the scroll position. Refresh works out
 * the range of rows to hold, returns rows outside it to a pool and takes or builds rows for the
 * gaps; scrolling, resizing and a new item count all lead there. Row numbers are unbounded in a
 * looping list, and ItemOfRow turns them into item indices for the renderer.
 */
#include "platform/ui/glist.h"

#include <climits>
#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/ui_package.h"

namespace plat::ui {

GList::GList() {
  clipChildren = true;
  pane_.changed = [this] { Refresh(); };
}

void GList::SetVirtual() {
  virtual_ = true;
  Refresh();
}

void GList::SetVirtualAndLoop() {
  virtual_ = loop_ = true;
  pane_.loop = true;
  Refresh();
}

void GList::SetNumItems(int count) {
  count_ = std::max(count, 0);
  for (auto& [k, row] : rows_) {  // every row is drawn again for the new data
    RemoveChild(*row);
    pool_.push_back(row);
  }
  // With the map empty, Refresh finds every row in range missing, so each one is placed and
  // rendered again.
  rows_.clear();
  Refresh();
}

float GList::rowHeight() {
  if (rowHeight_ >= 0) return rowHeight_;
  const PackageItem* item = UIPackage::GetItemByURL(defaultItem);
  rowHeight_ = item ? item->height : 0;
  if (!item) Log::Warning("@GList " + name + " has no default item " + defaultItem);
  return rowHeight_;
}

int GList::ItemOfRow(int k) const {
  if (count_ <= 0) return -1;
  // C++ % keeps the sign of the dividend, hence the added count: with 5 items, row -1 gives 4 and
  // row 7 gives 2.
  return ((k % count_) + count_) % count_;
}

// A pooled row still carries what its last item left on it, so a renderer must set everything that
// differs between items.
GObjectPtr GList::TakeRow() {
  if (!pool_.empty()) {
    GObjectPtr row = std::move(pool_.back());
    pool_.pop_back();
    return row;
  }
  GObjectPtr row = UIPackage::CreateObjectFromURL(defaultItem);
  if (!row) row = std::make_shared<GComponent>();
  ++built_;
  return row;
}

void GList::Refresh() {
  float s = stride();
  pane_.SetViewHeight(height());
  pane_.SetContentHeight(count_ > 0 ? count_ * s - lineGap : 0);
  pane_.snapSize = snapToItem ? s : 0;
  int first = 0, last = count_ - 1;
  if (count_ > 0 && s > 0 && (virtual_ || loop_)) {
    first = static_cast<int>(std::floor(pane_.posY() / s));
    // The small subtraction keeps out a row that starts exactly at the bottom edge: at position 0,
    // height 300 and stride 100 give last = 2, not 3.
    last = static_cast<int>(std::floor((pane_.posY() + height() - 0.001f) / s));
    if (!loop_) {
      first = std::max(first, 0);
      last = std::min(last, count_ - 1);
    }
  }
  if (count_ == 0) last = -1;
  // Rows that left the view go back to the pool.
  for (auto it = rows_.begin(); it != rows_.end();) {
    if (it->first < first || it->first > last) {
      RemoveChild(*it->second);
      pool_.push_back(std::move(it->second));
      it = rows_.erase(it);
    } else {
      ++it;
    }
  }
  for (int k = first; k <= last; ++k) {
    auto it = rows_.find(k);
    if (it != rows_.end()) continue;
    GObjectPtr row = TakeRow();
    row->SetPosition(0, k * s);
    rows_[k] = row;
    AddChildAt(row, static_cast<int>(std::distance(rows_.begin(), rows_.find(k))));
    if (itemRenderer) itemRenderer(ItemOfRow(k), *row);
  }
}

void GList::RefreshVirtualList() {
  if (!itemRenderer) return;
  for (auto& [k, row] : rows_) itemRenderer(ItemOfRow(k), *row);
}

int GList::RowOf(const GObject& row) const {
  for (const auto& [k, r] : rows_)
    if (r.get() == &row) return k;
  return INT_MIN;
}

int GList::ItemIndexOf(const GObject& row) const {
  int k = RowOf(row);
  return k == INT_MIN ? -1 : ItemOfRow(k);
}

int GList::GetFirstChildInView() const { return rows_.empty() ? -1 : rows_.begin()->first; }

void GList::ScrollToView(int index, bool animated, bool setFirst) {
  float s = stride();
  float top = index * s, bottom = top + rowHeight();
  float pos = pane_.posY(), target = pos;
  if (setFirst || top < pos) {
    target = top;
  } else if (bottom > pos + height()) {
    // A row below the view comes up with the row after it when both fit, so the reader sees
    // that the list goes on (in a three-row picker it lands in the middle).
    float nextBottom = bottom + s;
    // With rows of 100, no gap and a view of 300 at position 0, row 3 spans 300 to 400; the next
    // ends at 500, so the target is 200.
    target = (nextBottom - top <= height() ? nextBottom : bottom) - height();
  }
  if (target != pos) pane_.SetPosY(target, animated);
}

void GList::HandleClick(EventContext& ctx) {
  GObject* row = ctx.initiator;
  while (row && row->parent() != this) row = row->parent();
  if (!row) return;
  // Read before the listeners run, since they may refresh the list and give this row another
  // number.
  int k = RowOf(*row);
  EventContext itemCtx = ctx;
  itemCtx.sender = this;
  itemCtx.data = row;
  onClickItem(itemCtx);
  if (scrollItemToViewOnClick && k != INT_MIN) ScrollToView(k, true);
}

void GList::OnSizeChanged() { Refresh(); }

void GList::Dispose() {
  pane_.Stop();
  pane_.changed = nullptr;
  // Pooled rows have left the child list, so they are disposed here.
  for (auto& r : pool_) r->Dispose();
  pool_.clear();
  rows_.clear();
  GComponent::Dispose();
}

}  // namespace plat::ui
