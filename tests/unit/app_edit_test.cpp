// The main form's edit history without a screen: Undo and Redo put wparam
// back and redraw the panels from it; the title follows the file and the
// unsaved state; the selectors' folder follows the file.
#include <gtest/gtest.h>

#include <string>

#include "app_test_support.h"
#include "starters.h"
#include "wave_test_support.h"

namespace {

// Fixture for the edit history tests. They all work on the global wparam and its history, so each
// test resets both before use rather than relying on the fixture.
class EditTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite. An ASSERT failure here stops the suite if the headless start or
  // the preview surfaces cannot be made.
  static void SetUpTestSuite() {
    ASSERT_TRUE(start_headless_allegro());
    ASSERT_TRUE(make_preview_surfaces());
  }
  // The four text panels as drawn from p.
  static std::vector<BITMAP *> panels_of(const s_wave_parameter &p) {
    // Each draw overwrites the shared panel bitmaps, so they are copied at once. The caller owns
    // the copies and must destroy them.
    draw_main_property(p);
    std::vector<BITMAP *> copies;
    for (BITMAP *b : {bbmp_generalinfo, bbmp_waveforminfo, bbmp_envelopeinfo, bbmp_pitchinfo}) {
      BITMAP *c = create_bitmap(b->w, b->h);
      blit(b, c, 0, 0, 0, 0, b->w, b->h);
      copies.push_back(c);
    }
    return copies;
  }
  // Compares pixel by pixel in the same panel order that panels_of copies, so want must come from
  // panels_of for the sizes to match.
  static bool panels_show(const std::vector<BITMAP *> &want) {
    BITMAP *now[] = {bbmp_generalinfo, bbmp_waveforminfo, bbmp_envelopeinfo, bbmp_pitchinfo};
    for (size_t i = 0; i < want.size(); ++i)
      for (int y = 0; y < want[i]->h; ++y)
        for (int x = 0; x < want[i]->w; ++x)
          if (getpixel(want[i], x, y) != getpixel(now[i], x, y)) return false;
    return true;
  }
};

TEST_F(EditTest, UndoAndRedoPutTheRecordBackAndRedrawThePanels) {
  reset_wave_parameter(&wparam);
  start_history();
  const s_wave_parameter first = wparam;
  const auto first_panels = panels_of(first);

  s_wave_parameter before = wparam;
  wparam.bitrate = 16;
  wparam.basewave = 1;
  // record_change is called after wparam has already changed, and is given the record as it was
  // before the change.
  record_change(before);
  const s_wave_parameter second = wparam;
  const auto second_panels = panels_of(second);
  EXPECT_FALSE(panels_show(first_panels)) << "the change shows in the panels";

  before = wparam;
  // Here before equals wparam. The checks below expect this to add no step, so one Undo goes
  // straight back to first.
  record_change(before);  // an Accept that changed nothing
  EXPECT_TRUE(can_undo());
  EXPECT_FALSE(can_redo());

  mnu_edit_undo();
  EXPECT_TRUE(same_record(wparam, first));
  EXPECT_TRUE(panels_show(first_panels));
  EXPECT_FALSE(can_undo()) << "the empty step was not recorded";
  EXPECT_TRUE(can_redo());
  mnu_edit_undo();  // nothing to undo: nothing changes
  EXPECT_TRUE(same_record(wparam, first));

  mnu_edit_redo();
  EXPECT_TRUE(same_record(wparam, second));
  EXPECT_TRUE(panels_show(second_panels));
  EXPECT_FALSE(can_redo());
  // Frees the copies made by both panels_of calls.
  for (const auto *set : {&first_panels, &second_panels})
    for (BITMAP *b : *set) destroy_bitmap(b);
}

TEST_F(EditTest, ACreatedRecordIsAStepOfTheHistory) {
  reset_wave_parameter(&wparam);
  start_history();
  const s_wave_parameter first = wparam;
  s_wave_parameter made;
  make_starter(STARTER_LASER, wparam.bitrate, wparam.frequency, &made);
  // Installs the created record as one history step and marks it unsaved, so Undo returns to first
  // and clears the unsaved state.
  apply_new_record(made);
  EXPECT_TRUE(same_record(wparam, made));
  EXPECT_TRUE(wparam_unsaved());
  mnu_edit_undo();
  EXPECT_TRUE(same_record(wparam, first));
  EXPECT_FALSE(wparam_unsaved());
  mnu_edit_redo();
  EXPECT_TRUE(same_record(wparam, made));
}

TEST_F(EditTest, TitleAndFolderFollowTheFileAndTheUnsavedState) {
  // An empty name gives the bare title whatever the unsaved flag is; with a name, the trailing *
  // appears only when unsaved.
  EXPECT_EQ(window_title("", false), "Tonzeka");
  EXPECT_EQ(window_title("", true), "Tonzeka");
  EXPECT_EQ(window_title("boom.tnz", false), "Tonzeka - boom.tnz");
  EXPECT_EQ(window_title("boom.tnz", true), "Tonzeka - boom.tnz*");

  reset_wave_parameter(&wparam);
  start_history();
  EXPECT_FALSE(wparam_unsaved());
  s_wave_parameter before = wparam;
  wparam.length = 22050;
  record_change(before);
  EXPECT_TRUE(wparam_unsaved());
  // The folder kept is the path up to and including its last slash, with spaces intact.
  mark_saved("/tmp/some dir/boom.tnz");  // saved there
  EXPECT_FALSE(wparam_unsaved());
  EXPECT_STREQ(last_tnz_folder(), "/tmp/some dir/");
  mnu_edit_undo();
  EXPECT_TRUE(wparam_unsaved()) << "undone behind the save";
  mnu_edit_redo();
  EXPECT_FALSE(wparam_unsaved()) << "back at the saved record";
  // Passing nullptr clears the file, but last_tnz_folder keeps the folder of the earlier save.
  mark_saved(nullptr);  // New
  EXPECT_STREQ(last_tnz_folder(), "/tmp/some dir/") << "New keeps the folder";
  EXPECT_EQ(confirm_leave(), 1) << "nothing unsaved: leaves without asking";
}

}  // namespace
