#include <algorithm>
#include <cmath>
#include <set>

#include "platform/ui/glist.h"
#include "platform/ui/gtextfield.h"
#include "ui_fixture.h"

namespace plat::ui {
namespace {

using testkit::UiTest;

// The panel's list: 200 x 150 at stage (200, 50), rows 50 high, so three fit.
class LoopingList : public UiTest {
 protected:
  LoopingList() {
    panel = std::static_pointer_cast<GComponent>(UIPackage::CreateObject("TestKit", "Panel"));
    root().AddChild(panel);
    list = panel->GetChild<GList>("lst");
    list->itemRenderer = [](int index, GObject& row) {
      static_cast<GComponent&>(row).GetChild<GTextField>("label")->SetText("item " + std::to_string(index));
    };
    list->SetNumItems(20);
    list->pane().onScroll.Add([this] { maxRows = std::max(maxRows, list->builtRows()); });
    list->pane().onScrollEnd.Add([this] { ++scrollEnds; });
    Frames(1);
  }
  // The item of the row whose middle band holds the view's centre line.
  int ItemAtCentre() {
    float c = list->pane().posY() + list->pane().viewHeight() * 0.5f;
    int found = -1;
    for (int i = 0; i < list->numChildren(); ++i) {
      GObject* row = list->GetChildAt(i);
      if (std::fabs(c - row->y() - row->height() * 0.5f) <= row->height() * 0.5f) found = list->ItemIndexOf(*row);
    }
    return found;
  }
  std::string LabelOf(int child) {
    return static_cast<GComponent*>(list->GetChildAt(child))->GetChild<GTextField>("label")->text();
  }
  std::shared_ptr<GComponent> panel;
  GList* list = nullptr;
  int maxRows = 0, scrollEnds = 0;
};

TEST_F(LoopingList, BuildsOnlyTheRowsInView) {
  EXPECT_TRUE(list->isLoop());
  EXPECT_FLOAT_EQ(list->rowHeight(), 50);
  EXPECT_EQ(list->numChildren(), 3);
  EXPECT_EQ(LabelOf(0), "item 0");
  EXPECT_TRUE(list->clipChildren);
}

TEST_F(LoopingList, ScrollsPastTheLastRowIntoTheFirstAndBack) {
  list->ScrollToView(18, false, true);
  EXPECT_FLOAT_EQ(list->pane().posY(), 900);
  ASSERT_EQ(list->numChildren(), 3);
  EXPECT_EQ(LabelOf(0), "item 18");
  EXPECT_EQ(LabelOf(1), "item 19");
  EXPECT_EQ(LabelOf(2), "item 0") << "after the last row comes the first";
  EXPECT_EQ(ItemAtCentre(), 19);

  list->ScrollToView(20, false, true);  // the first row of the next round
  EXPECT_EQ(ItemAtCentre(), 1);
  list->pane().SetPosY(-60);  // before the first row come the last ones
  EXPECT_EQ(list->numChildren(), 4);
  EXPECT_EQ(LabelOf(0), "item 18");
  EXPECT_EQ(LabelOf(3), "item 1");
  EXPECT_LE(list->builtRows(), 4) << "three fit, plus one while a row is cut at each edge";
}

TEST_F(LoopingList, DragFlingsWithInertiaSnapsToARowAndRecycles) {
  int clicks = 0;
  list->onClickItem.Add([&](EventContext&) { ++clicks; });
  // Drag upwards fast, past the last row, in ten frames.
  for (int round = 0; round < 6; ++round) {
    Drag({300, 190}, {300, 60}, 10);
    Frames(120);
  }
  EXPECT_EQ(clicks, 0) << "a drag is no click";
  EXPECT_GT(list->pane().posY(), 6 * 130) << "inertia carries it beyond the drags";
  EXPECT_GT(list->pane().posY(), 20 * 50) << "past the end of the items";
  EXPECT_NEAR(std::remainder(list->pane().posY(), 50.0f), 0, 1e-3) << "at rest on a row";
  EXPECT_EQ(scrollEnds, 6);
  EXPECT_LE(maxRows, 4);
  EXPECT_LE(list->builtRows(), 4) << "rows are recycled, never more than fit plus one";
  int top = static_cast<int>(std::lround(list->pane().posY() / 50));
  EXPECT_EQ(ItemAtCentre(), (top + 1) % 20);
}

TEST_F(LoopingList, ClickingARowScrollsItIntoView) {
  list->pane().SetPosY(925);  // rows 18 to 21, the first and last cut
  int clicked = -1;
  list->onClickItem.Add([&](EventContext& c) { clicked = list->ItemIndexOf(*static_cast<GObject*>(c.data)); });
  Tap({300, 50 + (1060 - 925)});  // on row 21
  EXPECT_EQ(clicked, 1);
  Frames(30);
  EXPECT_FLOAT_EQ(list->pane().posY(), 1000) << "row 21 comes up with the row after it, into the middle";
  EXPECT_EQ(ItemAtCentre(), 1);
  EXPECT_EQ(scrollEnds, 1);
}

// A three-row picker whose middle row is the selection: scrolling to a row from below puts it
// in the middle, scrolling to one above puts it at the top, one in view stays.
TEST_F(LoopingList, ScrollingToARowBelowBringsTheRowAfterItToo) {
  list->ScrollToView(20);
  EXPECT_FLOAT_EQ(list->pane().posY(), 19 * 50) << "rows 19, 20, 21";
  EXPECT_EQ(ItemAtCentre(), 0);
  list->ScrollToView(4);
  EXPECT_FLOAT_EQ(list->pane().posY(), 4 * 50);
  EXPECT_EQ(ItemAtCentre(), 5);
  list->ScrollToView(5);
  EXPECT_FLOAT_EQ(list->pane().posY(), 4 * 50);
  EXPECT_EQ(scrollEnds, 0) << "moves at once report no scroll end";
}

TEST_F(LoopingList, ChangingTheItemCountTwiceRedrawsTheSameRowObjects) {
  auto rows = [&] {
    std::set<const GObject*> out;
    for (int i = 0; i < list->numChildren(); ++i) out.insert(list->GetChildAt(i));
    return out;
  };
  const std::set<const GObject*> first = rows();
  ASSERT_EQ(first.size(), 3u);
  list->ScrollToView(7, false, true);
  list->SetNumItems(5);
  list->SetNumItems(12);
  EXPECT_EQ(rows(), first) << "rows go back to the pool and come out of it again";
  EXPECT_EQ(list->builtRows(), 3) << "no row was made anew";
  EXPECT_EQ(LabelOf(0), "item 7") << "each drawn again for the new data";
}

TEST(ListUnlooped, StopsAtItsEnds) {
  GList list;
  list.SetRowHeight(50);
  list.SetSize(200, 150);
  list.SetVirtual();
  list.SetNumItems(5);
  list.pane().SetPosY(1000);
  EXPECT_FLOAT_EQ(list.pane().posY(), 100) << "5 rows of 50 in a view of 150";
  EXPECT_EQ(list.numChildren(), 3);
  list.pane().SetPosY(-50);
  EXPECT_FLOAT_EQ(list.pane().posY(), 0);
  list.ScrollToView(4);
  EXPECT_FLOAT_EQ(list.pane().posY(), 100) << "the last row has no row after it: the list stops at its end";
  list.pane().SetPosY(0);
  list.SetSize(200, 80);  // two rows do not fit: a row from below ends at the bottom
  list.ScrollToView(2);
  EXPECT_FLOAT_EQ(list.pane().posY(), 150 - 80);
}

}  // namespace
}  // namespace plat::ui
