// The edit history: undo and redo in order, its limit, redo dropped by a new
// change, no empty steps, and the unsaved state against open, save and new.
#include <gtest/gtest.h>

#include <vector>

#include "wave_test_support.h"

namespace {

// A record told apart from others by its length.
s_wave_parameter record_n(uint32_t n) {
  s_wave_parameter p = default_record();
  p.length = n;
  return p;
}

// Applies a change to *current and records it, as the program does.
void change(s_edit_history *h, s_wave_parameter *current, const s_wave_parameter &next) {
  s_wave_parameter before = *current;
  *current = next;
  history_record(h, before, *current);
}

TEST(EditHistory, UndoAndRedoWalkTheStepsInOrder) {
  s_edit_history h;
  s_wave_parameter current = record_n(0);
  history_clear(&h, current);
  EXPECT_FALSE(history_can_undo(h));
  EXPECT_FALSE(history_can_redo(h));
  for (uint32_t n = 1; n <= 3; ++n) change(&h, &current, record_n(n));

  for (uint32_t n = 3; n >= 1; --n) {
    ASSERT_TRUE(history_undo(&h, &current));
    EXPECT_EQ(current.length, n - 1);
  }
  EXPECT_FALSE(history_can_undo(h));
  EXPECT_FALSE(history_undo(&h, &current)) << "nothing left to undo";
  EXPECT_EQ(current.length, 0u) << "a refused undo leaves the record";

  for (uint32_t n = 1; n <= 3; ++n) {
    ASSERT_TRUE(history_redo(&h, &current));
    EXPECT_EQ(current.length, n);
  }
  EXPECT_FALSE(history_redo(&h, &current));
  EXPECT_EQ(current.length, 3u);
  // Undo and redo give back every byte, not only the field that told them apart.
  s_wave_parameter odd = record_n(3);
  odd.filler[1] = 9;
  odd.pitch.point[4].y = 123;
  change(&h, &current, odd);
  history_undo(&h, &current);
  EXPECT_TRUE(same_record(current, record_n(3)));
  history_redo(&h, &current);
  EXPECT_TRUE(same_record(current, odd));
}

TEST(EditHistory, KeepsTheLastStepsUpToItsLimit) {
  ASSERT_GE(HISTORY_STEPS, 100);
  s_edit_history h;
  s_wave_parameter current = record_n(0);
  history_clear(&h, current);
  const uint32_t changes = HISTORY_STEPS + 25;
  for (uint32_t n = 1; n <= changes; ++n) change(&h, &current, record_n(n));
  int undone = 0;
  while (history_undo(&h, &current)) ++undone;
  EXPECT_EQ(undone, HISTORY_STEPS);
  EXPECT_EQ(current.length, changes - HISTORY_STEPS) << "the oldest steps went first";
  int redone = 0;
  while (history_redo(&h, &current)) ++redone;
  EXPECT_EQ(redone, HISTORY_STEPS);
  EXPECT_EQ(current.length, changes);
}

TEST(EditHistory, ANewChangeAfterUndoDropsTheRedoSteps) {
  s_edit_history h;
  s_wave_parameter current = record_n(0);
  history_clear(&h, current);
  for (uint32_t n = 1; n <= 3; ++n) change(&h, &current, record_n(n));
  history_undo(&h, &current);
  history_undo(&h, &current);  // at 1; 2 and 3 could be redone
  ASSERT_TRUE(history_can_redo(h));
  change(&h, &current, record_n(7));
  EXPECT_FALSE(history_can_redo(h));
  EXPECT_FALSE(history_redo(&h, &current));
  EXPECT_EQ(current.length, 7u);
  history_undo(&h, &current);
  EXPECT_EQ(current.length, 1u);
  history_undo(&h, &current);
  EXPECT_EQ(current.length, 0u);
  EXPECT_FALSE(history_can_undo(h));
}

TEST(EditHistory, AChangeThatChangesNothingIsNoStep) {
  s_edit_history h;
  s_wave_parameter current = record_n(0);
  history_clear(&h, current);
  change(&h, &current, record_n(1));
  history_undo(&h, &current);  // record 1 can be redone
  EXPECT_FALSE(history_record(&h, current, current));
  EXPECT_TRUE(history_can_redo(h)) << "an empty step drops nothing";
  history_redo(&h, &current);
  EXPECT_FALSE(history_record(&h, current, record_n(1)));
  ASSERT_TRUE(history_undo(&h, &current));
  EXPECT_EQ(current.length, 0u) << "one undo takes back the one real change";
  EXPECT_FALSE(history_can_undo(h));
  // A change of a single byte nobody shows is still a change.
  s_wave_parameter filler = current;
  filler.envelope.filler = 1;
  EXPECT_TRUE(history_record(&h, current, filler));
}

TEST(EditHistory, UnsavedAgainstTheRecordLastOpenedSavedOrReset) {
  s_edit_history h;
  s_wave_parameter current = default_record();
  history_clear(&h, current);
  EXPECT_FALSE(history_unsaved(h, current)) << "at start";

  change(&h, &current, record_n(5));
  EXPECT_TRUE(history_unsaved(h, current)) << "after a change";
  history_undo(&h, &current);
  EXPECT_FALSE(history_unsaved(h, current)) << "undone back to the start";
  history_redo(&h, &current);
  EXPECT_TRUE(history_unsaved(h, current)) << "redone";

  history_mark_saved(&h, current);  // saved
  EXPECT_FALSE(history_unsaved(h, current)) << "after save";
  history_undo(&h, &current);
  EXPECT_TRUE(history_unsaved(h, current)) << "undo behind the save";
  history_redo(&h, &current);
  EXPECT_FALSE(history_unsaved(h, current)) << "back at the saved record";

  change(&h, &current, record_n(9));  // opened a file: a step, then its record is the saved one
  history_mark_saved(&h, current);
  EXPECT_FALSE(history_unsaved(h, current)) << "after open";
  EXPECT_TRUE(history_can_undo(h)) << "open can be undone";
  history_undo(&h, &current);
  EXPECT_TRUE(history_unsaved(h, current)) << "open undone";

  change(&h, &current, default_record());  // New
  history_mark_saved(&h, current);
  EXPECT_FALSE(history_unsaved(h, current)) << "after new";
  history_undo(&h, &current);
  EXPECT_TRUE(history_unsaved(h, current)) << "new undone";
}

}  // namespace
