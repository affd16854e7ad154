// The preview graphs drawn into the program's memory surfaces, headless.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app_test_support.h"

namespace {

class GraphsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(start_headless_allegro());
    ASSERT_TRUE(make_preview_surfaces());
  }
  void SetUp() override {
    reset_wave_parameter(&record);
    for (BITMAP *s : {bbmp_waveform, bbmp_envelope, bbmp_pitch}) clear_to_color(s, 0);
  }
  void TearDown() override {
    if (sample) destroy_sample(sample);
  }
  // A sample of len values, each stored as `stored` (unsigned format).
  SAMPLE *make_sample(int bits, int len, int stored) {
    sample = create_sample(bits, 0, 11025, len);
    for (int i = 0; i < len; ++i) {
      if (bits == 16)
        static_cast<unsigned short *>(sample->data)[i] = static_cast<unsigned short>(stored);
      else
        static_cast<unsigned char *>(sample->data)[i] = static_cast<unsigned char>(stored);
    }
    return sample;
  }
  static int rgb(int r, int g, int b) { return makecol(r, g, b); }
  // Columns of one row that hold the colour.
  static int count_in_row(BITMAP *s, int row, int color) {
    int n = 0;
    for (int c = 0; c < s->w; ++c) n += getpixel(s, c, row) == color;
    return n;
  }

  s_wave_parameter record;
  SAMPLE *sample = nullptr;
};

TEST_F(GraphsTest, WaveformTraceOfSilenceAndFullScale) {
  const int green = rgb(50, 255, 50), grey = rgb(150, 150, 150);
  struct {
    int bits, stored, trace_row;
  } cases[] = {{8, 128, 50}, {16, 32768, 50}, {16, 65535, 0}, {8, 255, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.bits);
    clear_to_color(bbmp_waveform, rgb(9, 9, 9));
    draw_waveform(make_sample(c.bits, 11025, c.stored));
    EXPECT_EQ(count_in_row(bbmp_waveform, c.trace_row, green), 200);
    EXPECT_EQ(getpixel(bbmp_waveform, 100, 75), rgb(0, 0, 0));  // cleared
    if (c.trace_row != 50) {
      EXPECT_EQ(count_in_row(bbmp_waveform, 50, grey), 200);
    }
    destroy_sample(sample);
    sample = nullptr;
  }
  // Full negative amplitude falls on row 100, outside: only the zero line shows.
  draw_waveform(make_sample(8, 11025, 0));
  EXPECT_EQ(count_in_row(bbmp_waveform, 50, grey), 200);
  EXPECT_EQ(count_in_row(bbmp_waveform, 99, green), 0);
}

TEST_F(GraphsTest, WaveformOfOtherBitDepthOrNoSampleIsOnlyTheZeroLine) {
  draw_waveform(nullptr);
  EXPECT_EQ(count_in_row(bbmp_waveform, 50, rgb(150, 150, 150)), 200);
  SAMPLE odd = {};
  odd.bits = 12;
  odd.len = 400;
  draw_waveform(&odd);  // data is never read
  EXPECT_EQ(count_in_row(bbmp_waveform, 50, rgb(150, 150, 150)), 200);
}

TEST_F(GraphsTest, DefaultEnvelopeIsTwoLinesOnRowsZeroAnd99) {
  const int white = rgb(255, 255, 255);
  draw_envelope(record);
  EXPECT_EQ(count_in_row(bbmp_envelope, 0, white), 200);
  EXPECT_EQ(count_in_row(bbmp_envelope, 99, white), 200);
  EXPECT_EQ(count_in_row(bbmp_envelope, 50, white), 0);
  EXPECT_EQ(getpixel(bbmp_envelope, 0, 1), white);    // mark of A, x 0: columns -1..1
  EXPECT_EQ(getpixel(bbmp_envelope, 198, 1), white);  // mark of H, x 100: columns 198..200
  EXPECT_EQ(getpixel(bbmp_envelope, 197, 1), 0);
}

TEST_F(GraphsTest, UnknownPointFormDrawsFlatSegmentsWithMarksAtTheirLevels) {
  const int white = rgb(255, 255, 255);
  record.envelope.pointformtype = 200;  // -56 as a signed byte
  draw_envelope(record);
  EXPECT_EQ(count_in_row(bbmp_envelope, 50, white), 200);
  EXPECT_EQ(count_in_row(bbmp_envelope, 49, white), 200);
  EXPECT_EQ(getpixel(bbmp_envelope, 100, 0), 0);
  EXPECT_EQ(getpixel(bbmp_envelope, 2 * record.envelope.point[3].x, 1), white);  // a mark

  record.pitch.pointformtype = 4;
  draw_pitch(record);  // level 0 is row 100: the flat segments are invisible
  EXPECT_EQ(count_in_row(bbmp_pitch, 99, white), 0);
  EXPECT_EQ(count_in_row(bbmp_pitch, 98, white), 0);
  EXPECT_GT(count_in_row(bbmp_pitch, 75, white), 0);  // marks at level 50
  EXPECT_LT(count_in_row(bbmp_pitch, 75, white), 200);
}

TEST_F(GraphsTest, DefaultPitchLiesOnRow75) {
  const int white = rgb(255, 255, 255);
  draw_pitch(record);
  EXPECT_EQ(count_in_row(bbmp_pitch, 75, white), 200);
  EXPECT_EQ(count_in_row(bbmp_pitch, 76, white), 0);
  EXPECT_EQ(getpixel(bbmp_pitch, 1, 74), white);  // marks are rows 74..75
  EXPECT_EQ(count_in_row(bbmp_pitch, 73, white), 0);
}

TEST_F(GraphsTest, EnvelopeBarsFromTheWorkBuffer) {
  for (int i = 0; i < 11025; ++i) wcontain[i].level = 127;
  draw_envelopeform(make_sample(8, 11025, 128));
  EXPECT_EQ(count_in_row(bbmp_envelope, 50, rgb(0, 0, 200)), 200);
  EXPECT_EQ(count_in_row(bbmp_envelope, 0, rgb(150, 150, 250)), 200);
  EXPECT_EQ(count_in_row(bbmp_envelope, 99, rgb(147, 147, 249)), 200);

  // Level 0 leaves the grey centre line; 63 is h 24, rows 26..73.
  for (int i = 0; i < 11025; ++i) wcontain[i].level = (i / 55) % 2 ? 0 : 63;
  draw_envelopeform(sample);
  EXPECT_EQ(getpixel(bbmp_envelope, 1, 50), rgb(150, 150, 150));  // cell 55
  EXPECT_EQ(getpixel(bbmp_envelope, 0, 26), rgb(72, 72, 224));
  EXPECT_EQ(getpixel(bbmp_envelope, 0, 25), 0);
  EXPECT_EQ(getpixel(bbmp_envelope, 0, 73), rgb(69, 69, 223));
  EXPECT_EQ(getpixel(bbmp_envelope, 0, 74), 0);
}

TEST_F(GraphsTest, ShortSamplesGiveStepZeroSoEveryColumnShowsTheFirstCell) {
  wcontain[0].level = 127;
  wcontain[0].hz = 1010;
  for (int i = 1; i < 200; ++i) wcontain[i] = s_wave_cell{10, 0};
  make_sample(8, 150, 128);
  draw_envelopeform(sample);
  EXPECT_EQ(count_in_row(bbmp_envelope, 0, rgb(150, 150, 250)), 200);
  draw_pitchform(sample);
  EXPECT_EQ(count_in_row(bbmp_pitch, 0, rgb(249, 149, 149)), 200);
}

TEST_F(GraphsTest, PitchBarsStandOnTheBottomRow) {
  struct {
    int hz;
    int top_row;  // -1: no bar
  } cases[] = {{14, -1}, {15, 99}, {1010, 0}, {510, 50}, {10, -1}, {-500, -1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.hz);
    for (int i = 0; i < 11025; ++i) wcontain[i].hz = static_cast<int16_t>(c.hz);
    draw_pitchform(make_sample(8, 11025, 128));
    EXPECT_EQ(count_in_row(bbmp_pitch, 99, rgb(150, 50, 50)), c.top_row < 0 ? 0 : 200);
    if (c.top_row > 0) {
      EXPECT_EQ(count_in_row(bbmp_pitch, c.top_row - 1, 0), 200);
    }
    if (c.top_row >= 0) {
      EXPECT_NE(getpixel(bbmp_pitch, 7, c.top_row), 0);
    }
    destroy_sample(sample);
    sample = nullptr;
  }
  // Values past the top keep every colour in range: the top row is the lightest.
  for (int i = 0; i < 11025; ++i) wcontain[i].hz = 30000;
  draw_pitchform(make_sample(8, 11025, 128));
  EXPECT_EQ(count_in_row(bbmp_pitch, 0, rgb(249, 149, 149)), 200);
}

TEST_F(GraphsTest, PanelsNeverReadOutsideAListAndKeepTheirPaper) {
  s_wave_parameter wild;
  std::memset(&wild, 0xff, sizeof wild);  // every list index far out of range
  wild.frequency = 0;
  draw_main_property(wild);  // the sanitizer build reports any read past a list
  const int paper = rgb(255, 225, 225);
  EXPECT_EQ(getpixel(bbmp_generalinfo, 130, 340), paper);
  EXPECT_EQ(getpixel(bbmp_waveforminfo, 210, 105), paper);
  draw_main_property(record);
  EXPECT_EQ(getpixel(bbmp_pitchinfo, 210, 105), paper);
  EXPECT_NE(count_in_row(bbmp_waveforminfo, 3, rgb(0, 0, 0)), 0);  // "Base     Sine"
}

}  // namespace
