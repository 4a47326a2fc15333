#pragma once
// GList: a vertical list of rows made from one package component (the default item). The
// game gives the item count and an item renderer that fills a row for an index. A virtual
// list builds only the rows in view and recycles those that scroll out; a looping list
// repeats the items endlessly in both directions (row k shows item k mod count). Rows sit at
// y = k * (row height + line gap) in the list's content coordinates; the content is dragged
// with inertia, snaps to rows and is clipped to the list's rectangle.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/gcomponent.h"
#include "platform/ui/scroll_pane.h"

namespace plat::ui {

class GList : public GComponent {
 public:
  GList();

  std::string defaultItem;  // "ui://" URL of the row component
  float lineGap = 0;
  bool scrollItemToViewOnClick = true;
  bool snapToItem = true;
  std::function<void(int index, GObject& row)> itemRenderer;
  EventListener onClickItem;  // ctx.data: the row (GObject*)

  void SetVirtual();
  void SetVirtualAndLoop();
  bool isVirtual() const { return virtual_; }
  bool isLoop() const { return loop_; }
  void SetNumItems(int count);
  int numItems() const { return count_; }
  // Rows made so far (in view plus recycled): the memory the list holds.
  int builtRows() const { return built_; }
  float rowHeight();  // the default item's height
  void SetRowHeight(float h) { rowHeight_ = h; Refresh(); }

  // Brings row `index` into view: to the top with setFirst or when it lies above the view;
  // from below it comes up together with the row after it when both fit in the view (otherwise
  // until it ends at the bottom); a row already in view stays. Looping lists accept any index
  // (20 in a list of 20 is the first row of the next round). Moving at once fires onScroll
  // but not onScrollEnd; an animated scroll fires onScrollEnd when it arrives.
  void ScrollToView(int index, bool animated = false, bool setFirst = false);
  // The item index (0 .. count-1) a row shows, or -1 when it is not a row of this list.
  int ItemIndexOf(const GObject& row) const;
  // The row number (k, unbounded when looping) of a built row, or INT_MIN.
  int RowOf(const GObject& row) const;
  int GetFirstChildInView() const;  // row number at the top of the view
  // Re-renders every row in view (after the data behind them changed).
  void RefreshVirtualList();

  ScrollPane* scrollPane() override { return &pane_; }
  ScrollPane& pane() { return pane_; }
  Vec2 childOffset() const override { return {0, -pane_.posY()}; }
  void HandleClick(EventContext& ctx) override;
  void Dispose() override;

 protected:
  void OnSizeChanged() override;

 private:
  float stride() { return rowHeight() + lineGap; }
  int ItemOfRow(int k) const;
  void Refresh();
  GObjectPtr TakeRow();

  bool virtual_ = false, loop_ = false;
  int count_ = 0, built_ = 0;
  float rowHeight_ = -1;
  ScrollPane pane_;
  std::map<int, GObjectPtr> rows_;  // row number -> row, the rows in view
  std::vector<GObjectPtr> pool_;
};

}  // namespace plat::ui
