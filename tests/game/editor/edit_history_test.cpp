#include "game/editor/edit_history.h"

#include <gtest/gtest.h>

namespace tangent {
namespace {

// A value edited by steps, so undo and redo show in it.
struct Counter {
  int value = 0;
  EditHistory::Step Add(int by) {
    value += by;
    return {"add " + std::to_string(by), [this, by] { value -= by; }, [this, by] { value += by; }};
  }
};

TEST(EditHistory, UndoAndRedoWalkTheStepsInOrder) {
  Counter c;
  EditHistory history;
  ASSERT_TRUE(history.Push(c.Add(1)));
  ASSERT_TRUE(history.Push(c.Add(10)));
  EXPECT_EQ(c.value, 11);
  EXPECT_EQ(history.undoLabel(), "add 10");

  EXPECT_TRUE(history.Undo());
  EXPECT_EQ(c.value, 1);
  EXPECT_TRUE(history.Undo());
  EXPECT_EQ(c.value, 0);
  EXPECT_FALSE(history.Undo());  // nothing left: nothing happens
  EXPECT_EQ(c.value, 0);

  EXPECT_TRUE(history.Redo());
  EXPECT_TRUE(history.Redo());
  EXPECT_EQ(c.value, 11);
  EXPECT_FALSE(history.Redo());
}

TEST(EditHistory, ANewEditAfterUndoDropsTheUndoneSteps) {
  Counter c;
  EditHistory history;
  history.Push(c.Add(1));
  history.Push(c.Add(10));
  history.Undo();
  history.Push(c.Add(100));
  EXPECT_FALSE(history.canRedo());
  EXPECT_EQ(history.size(), 2u);
  history.Undo();
  history.Undo();
  EXPECT_EQ(c.value, 0);
}

TEST(EditHistory, RefusesHalfStepsAndEditsMadeWhileUndoing) {
  EditHistory history;
  EXPECT_FALSE(history.Push({"no undo", nullptr, [] {}}));
  EXPECT_FALSE(history.Push({"no redo", [] {}, nullptr}));

  // An undo that itself goes through the editing code must not record a new step.
  int value = 1;
  bool pushedInside = true;
  history.Push({"set", [&] {
                  value = 0;
                  pushedInside = history.Push({"inner", [] {}, [] {}});
                },
                [&] { value = 1; }});
  history.Undo();
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(pushedInside);
  EXPECT_TRUE(history.canRedo());
}

TEST(EditHistory, KeepsOnlyTheNewestSteps) {
  Counter c;
  EditHistory history;
  for (std::size_t i = 0; i < EditHistory::kMaxSteps + 5; ++i) history.Push(c.Add(1));
  EXPECT_EQ(history.size(), EditHistory::kMaxSteps);
  while (history.Undo()) {
  }
  EXPECT_EQ(c.value, 5);  // the five oldest edits can no longer be taken back
}

}  // namespace
}  // namespace tangent
