// The intro's dissolve on memory images, headless.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <set>

#include "app_test_support.h"

namespace {

class DissolveTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(start_headless_allegro()); }
  void SetUp() override {
    shown = create_bitmap(640, 480);
    next = create_bitmap(640, 480);
    ASSERT_TRUE(shown && next);
  }
  void TearDown() override {
    destroy_bitmap(shown);
    destroy_bitmap(next);
  }
  // A different colour at nearly every pixel, never black, so any pixel
  // taken from the wrong place or not taken at all shows.
  static void fill_pattern(BITMAP *b, int salt) {
    for (int y = 0; y < b->h; y++)
      for (int x = 0; x < b->w; x++)
        putpixel(b, x, y, makecol((x + salt) % 256, (y * 3 + salt) % 256, 8 + (x ^ y) % 240));
  }
  static long differing_pixels(BITMAP *a, BITMAP *b) {
    long n = 0;
    for (int y = 0; y < a->h; y++)
      for (int x = 0; x < a->w; x++) n += getpixel(a, x, y) != getpixel(b, x, y);
    return n;
  }

  BITMAP *shown = nullptr;
  BITMAP *next = nullptr;
};

TEST_F(DissolveTest, PhasesVisitEveryCellPositionOnceInTheStatedOrder) {
  const int expected[16] = {0, 7, 14, 5, 12, 3, 10, 1, 8, 15, 6, 13, 4, 11, 2, 9};
  std::set<int> seen;
  for (int frame = 0; frame < 16; frame++) {
    EXPECT_EQ(dissolve_phase(frame), expected[frame]) << "frame " << frame;
    seen.insert(dissolve_phase(frame));
  }
  EXPECT_EQ(seen.size(), 16u);
}

TEST_F(DissolveTest, EachFrameCopiesExactlyItsPositionOfEveryCell) {
  fill_pattern(next, 0);
  for (int phase = 0; phase < 16; phase++) {
    SCOPED_TRACE(phase);
    clear_to_color(shown, 0);
    dissolve_frame(shown, next, phase);
    long copied = 0, wrong = 0;
    for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++) {
        bool mine = x % 4 == phase % 4 && y % 4 == phase / 4;
        int got = getpixel(shown, x, y);
        if (mine ? got != getpixel(next, x, y) : got != 0) wrong++;
        copied += got != 0;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(copied, 19200);  // one sixteenth of the picture
  }
}

TEST_F(DissolveTest, AnimationEndsWithShownAndScreenEqualToNext) {
  // The frames go to the screen; a memory image stands in for it here.
  BITMAP *real_screen = screen;
  BITMAP *fake_screen = create_bitmap(640, 480);
  ASSERT_NE(fake_screen, nullptr);
  clear_to_color(fake_screen, 0);
  screen = fake_screen;

  fill_pattern(shown, 17);
  fill_pattern(next, 101);
  BITMAP *before = create_bitmap(640, 480);
  ASSERT_NE(before, nullptr);
  blit(next, before, 0, 0, 0, 0, 640, 480);
  ASSERT_GT(differing_pixels(shown, next), 300000);

  do_dissolve_animation(shown, next);
  screen = real_screen;

  EXPECT_EQ(differing_pixels(shown, next), 0);
  EXPECT_EQ(differing_pixels(fake_screen, next), 0);
  EXPECT_EQ(differing_pixels(next, before), 0);  // the target is only read
  destroy_bitmap(before);
  destroy_bitmap(fake_screen);
}

}  // namespace
