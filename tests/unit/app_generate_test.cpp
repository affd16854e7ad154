// The whole-sound graph of the generated-sample window, drawn headless.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <functional>

#include "app_test_support.h"

namespace {

class GenerateGraphTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(start_headless_allegro());
    if (!bbmp_generate) bbmp_generate = create_bitmap(600, 300);
  }
  void SetUp() override { clear_to_color(bbmp_generate, makecol(9, 9, 9)); }
  void TearDown() override {
    if (sample) destroy_sample(sample);
  }
  // A sample of len values; stored(i) gives each one in the unsigned format.
  SAMPLE *make_sample(int bits, int len, const std::function<int(int)> &stored) {
    if (sample) destroy_sample(sample);
    sample = create_sample(bits, 0, 11025, len);
    for (int i = 0; i < len; ++i) {
      if (bits == 16)
        static_cast<unsigned short *>(sample->data)[i] = static_cast<unsigned short>(stored(i));
      else
        static_cast<unsigned char *>(sample->data)[i] = static_cast<unsigned char>(stored(i));
    }
    return sample;
  }
  static int count_in_row(int row, int color) {
    int n = 0;
    for (int c = 0; c < bbmp_generate->w; ++c) n += getpixel(bbmp_generate, c, row) == color;
    return n;
  }
  // Rows of the surface that hold the colour anywhere.
  static int rows_with(int color) {
    int n = 0;
    for (int r = 0; r < bbmp_generate->h; ++r) n += count_in_row(r, color) > 0;
    return n;
  }

  const int green = makecol(50, 255, 50), grey = makecol(150, 150, 150), black = makecol(0, 0, 0);
  SAMPLE *sample = nullptr;
};

const int CLIPPED = -1;

// A constant sound is one flat trace at the height of its value.
TEST_F(GenerateGraphTest, ConstantSoundIsOneRowAtItsValue) {
  struct {
    int bits, stored, row;
  } cases[] = {
      {8, 128, 150},     // silence lies on the zero line
      {8, 255, 0},       // 127: full positive scale
      {8, 129, 149},     // 1: 150 / 127 truncated to 1
      {8, 127, 151},     // -1: truncated toward zero, not down to -2
      {8, 2, 298},       // -126: -148.8 truncated to -148
      {8, 1, CLIPPED},   // -127: row 300, one below the surface
      {16, 32768, 150},  // silence
      {16, 65535, 0},    // 32767
      {16, 32550, 150},  // -218: -0.998 truncated to 0, not down to -1
      {16, 1, CLIPPED},  // -32767
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, stored " << c.stored);
    clear_to_color(bbmp_generate, makecol(9, 9, 9));
    draw_generate(make_sample(c.bits, 11025, [&](int) { return c.stored; }));
    if (c.row == CLIPPED) {
      EXPECT_EQ(rows_with(green), 0);
    } else {
      EXPECT_EQ(count_in_row(c.row, green), 600);
      EXPECT_EQ(rows_with(green), 1);
    }
    if (c.row != 150) {
      EXPECT_EQ(count_in_row(150, grey), 600);
    }
    EXPECT_EQ(getpixel(bbmp_generate, 300, 75), black);  // cleared
  }
}

// One sample every len / 600, no averaging: only the picked samples are drawn.
TEST_F(GenerateGraphTest, PicksEverySampleAtTheStep) {
  struct {
    int len, step;
  } cases[] = {{441000, 735}, {11025, 18}, {1200, 2}, {600, 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.len);
    clear_to_color(bbmp_generate, makecol(9, 9, 9));
    // Picked samples at full positive scale, all others at the clipped bottom:
    // a wrong step would pull the trace down.
    draw_generate(make_sample(8, c.len, [&](int i) { return i % c.step ? 0 : 255; }));
    EXPECT_EQ(count_in_row(0, green), 600);
    EXPECT_EQ(rows_with(green), 1);
  }
}

// Below 600 samples the step is 0: every point is the first sample.
TEST_F(GenerateGraphTest, ShortSoundIsFlatAtItsFirstSample) {
  draw_generate(make_sample(16, 599, [](int i) { return i == 0 ? 65535 : 32768; }));
  EXPECT_EQ(count_in_row(0, green), 600);
  EXPECT_EQ(rows_with(green), 1);
  EXPECT_EQ(count_in_row(150, grey), 600);
}

// 599 segments join 600 points; the last point is sample 599 times the step.
TEST_F(GenerateGraphTest, LastPointIsSample599TimesTheStep) {
  draw_generate(make_sample(8, 1200, [](int i) { return i == 1198 ? 255 : 128; }));
  EXPECT_EQ(getpixel(bbmp_generate, 599, 0), green);
  EXPECT_EQ(getpixel(bbmp_generate, 598, 150), green);
  EXPECT_EQ(count_in_row(0, green), 1);
}

TEST_F(GenerateGraphTest, OtherBitDepthOrNoSampleIsOnlyTheZeroLine) {
  draw_generate(nullptr);
  EXPECT_EQ(count_in_row(150, grey), 600);
  EXPECT_EQ(getpixel(bbmp_generate, 10, 10), black);
  SAMPLE odd = {};
  odd.bits = 12;
  odd.len = 11025;
  clear_to_color(bbmp_generate, makecol(9, 9, 9));
  draw_generate(&odd);  // data is never read
  EXPECT_EQ(count_in_row(150, grey), 600);
  EXPECT_EQ(rows_with(green), 0);
  EXPECT_EQ(getpixel(bbmp_generate, 10, 10), black);
}

}  // namespace
