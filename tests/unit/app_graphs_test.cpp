// The preview graphs drawn into the program's memory surfaces, headless.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app_test_support.h"
#include "wave_test_support.h"

namespace {

// Every test shares the preview surfaces and the work buffer made once for the suite. Each test
// starts from a reset record and black graphs, so pixel counts see only what that test drew.
class GraphsTest : public ::testing::Test {
 protected:
  // A failed assertion in this static set-up stops every test in the suite, since none of them can
  // draw without Allegro and the surfaces.
  static void SetUpTestSuite() {
    ASSERT_TRUE(start_headless_allegro());
    ASSERT_TRUE(make_preview_surfaces());
  }
  void SetUp() override {
    reset_wave_parameter(&record);
    // Colour 0 is the background the expectations count against. Clearing here keeps one test's
    // drawing from showing up in the next test.
    for (BITMAP *s : {bbmp_waveform, bbmp_envelope, bbmp_pitch}) clear_to_color(s, 0);
  }
  void TearDown() override {
    // A test that fails midway can leave its sample behind. Tests that free the sample themselves
    // set it back to nullptr, so it is not freed twice here.
    if (sample) destroy_sample(sample);
  }
  // A sample of len values, each stored as `stored` (unsigned format).
  SAMPLE *make_sample(int bits, int len, int stored) {
    // This is a mono sample at 11025 Hz. Each call replaces the member, so loops free the previous
    // sample and reset the pointer before calling again.
    sample = create_sample(bits, 0, 11025, len);
    for (int i = 0; i < len; ++i) {
      // Values are unsigned, so silence is the midpoint: 128 for 8 bits, 32768 for 16 bits.
      if (bits == 16)
        static_cast<unsigned short *>(sample->data)[i] = static_cast<unsigned short>(stored);
      else
        static_cast<unsigned char *>(sample->data)[i] = static_cast<unsigned char>(stored);
    }
    return sample;
  }
  // makecol packs the colour for the 16-bit depth set at start-up. Expected colours are compared
  // as those packed pixel values.
  static int rgb(int r, int g, int b) { return makecol(r, g, b); }
  // Pixels of the whole surface that hold the colour.
  static int count_colour(BITMAP *s, int color) {
    int n = 0;
    for (int y = 0; y < s->h; ++y) n += count_in_row(s, y, color);
    return n;
  }
  // Columns of one row that hold the colour.
  static int count_in_row(BITMAP *s, int row, int color) {
    int n = 0;
    // The comparison adds 1 for each column whose packed pixel equals the colour.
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
    // The near-black fill checks that draw_waveform clears the surface to 0 by itself.
    clear_to_color(bbmp_waveform, rgb(9, 9, 9));
    draw_waveform(make_sample(c.bits, 11025, c.stored));
    EXPECT_EQ(count_in_row(bbmp_waveform, c.trace_row, green), 200);
    EXPECT_EQ(getpixel(bbmp_waveform, 100, 75), rgb(0, 0, 0));  // cleared
    // Off row 50, the grey zero line shows in full. On row 50 the green trace covers it.
    if (c.trace_row != 50) {
      EXPECT_EQ(count_in_row(bbmp_waveform, 50, grey), 200);
    }
    destroy_sample(sample);
    sample = nullptr;
  }
  // Full negative amplitude falls on row 100, outside: only the zero line shows.
  draw_waveform(make_sample(8, 11025, 0));
  EXPECT_EQ(count_in_row(bbmp_waveform, 50, grey), 200);
  // Row 99 is the last row of the 100-row graph, and nothing of the trace reaches it.
  EXPECT_EQ(count_in_row(bbmp_waveform, 99, green), 0);
}

TEST_F(GraphsTest, WaveformOfOtherBitDepthOrNoSampleIsOnlyTheZeroLine) {
  draw_waveform(nullptr);
  EXPECT_EQ(count_in_row(bbmp_waveform, 50, rgb(150, 150, 150)), 200);
  // The value-initialised SAMPLE has a null data pointer, so a read of its data would fault.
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
  // Column 197 stays black, so H's mark spans exactly the three columns 198 to 200.
  EXPECT_EQ(getpixel(bbmp_envelope, 197, 1), 0);
}

TEST_F(GraphsTest, UnknownPointFormDrawsFlatSegmentsWithMarksAtTheirLevels) {
  const int white = rgb(255, 255, 255);
  record.envelope.pointformtype = 200;  // -56 as a signed byte
  draw_envelope(record);
  // The flat segments are two rows thick, on rows 49 and 50, across the whole width.
  EXPECT_EQ(count_in_row(bbmp_envelope, 50, white), 200);
  EXPECT_EQ(count_in_row(bbmp_envelope, 49, white), 200);
  EXPECT_EQ(getpixel(bbmp_envelope, 100, 0), 0);
  // Point x values are doubled to give columns on the 200-wide graph.
  EXPECT_EQ(getpixel(bbmp_envelope, 2 * record.envelope.point[3].x, 1), white);  // a mark

  record.pitch.pointformtype = 4;
  draw_pitch(record);  // level 0 is row 100: the flat segments are invisible
  EXPECT_EQ(count_in_row(bbmp_pitch, 99, white), 0);
  EXPECT_EQ(count_in_row(bbmp_pitch, 98, white), 0);
  // Marks still appear at level 50, but they do not fill row 75.
  EXPECT_GT(count_in_row(bbmp_pitch, 75, white), 0);  // marks at level 50
  EXPECT_LT(count_in_row(bbmp_pitch, 75, white), 200);
}

TEST_F(GraphsTest, DefaultPitchLiesOnRow75) {
  const int white = rgb(255, 255, 255);
  draw_pitch(record);
  EXPECT_EQ(count_in_row(bbmp_pitch, 75, white), 200);
  // The curve is one row thick on row 75. Marks reach up one row to 74, and row 73 stays clear.
  EXPECT_EQ(count_in_row(bbmp_pitch, 76, white), 0);
  EXPECT_EQ(getpixel(bbmp_pitch, 1, 74), white);  // marks are rows 74..75
  EXPECT_EQ(count_in_row(bbmp_pitch, 73, white), 0);
}

TEST_F(GraphsTest, EnvelopeBarsFromTheWorkBuffer) {
  // The level is set for all 11025 cells, the sample length, so every column reads level 127
  // whichever cell it takes.
  for (int i = 0; i < 11025; ++i) wcontain[i].level = 127;
  draw_envelopeform(make_sample(8, 11025, 128));
  // The full-height bar changes colour from its end rows to its centre. The top and bottom rows
  // get different light shades.
  EXPECT_EQ(count_in_row(bbmp_envelope, 50, rgb(0, 0, 200)), 200);
  EXPECT_EQ(count_in_row(bbmp_envelope, 0, rgb(150, 150, 250)), 200);
  EXPECT_EQ(count_in_row(bbmp_envelope, 99, rgb(147, 147, 249)), 200);

  // Level 0 leaves the grey centre line; 63 is h 24, rows 26..73.
  for (int i = 0; i < 11025; ++i) wcontain[i].level = (i / 55) % 2 ? 0 : 63;
  // With 11025 cells over 200 columns the step is 55, so column c reads cell 55·c. Even columns
  // get level 63 and odd columns get level 0.
  draw_envelopeform(sample);
  EXPECT_EQ(getpixel(bbmp_envelope, 1, 50), rgb(150, 150, 150));  // cell 55
  // These are the colours of the bar's top and bottom rows. The rows just outside the bar stay
  // black.
  EXPECT_EQ(getpixel(bbmp_envelope, 0, 26), rgb(72, 72, 224));
  EXPECT_EQ(getpixel(bbmp_envelope, 0, 25), 0);
  EXPECT_EQ(getpixel(bbmp_envelope, 0, 73), rgb(69, 69, 223));
  EXPECT_EQ(getpixel(bbmp_envelope, 0, 74), 0);
}

// A length of 150 over 200 columns gives a step of 150/200 = 0 in integer division.
TEST_F(GraphsTest, ShortSamplesGiveStepZeroSoEveryColumnShowsTheFirstCell) {
  wcontain[0].level = 127;
  wcontain[0].hz = 1010;
  // The other cells hold different values, so any column reading them would change the expected
  // colours.
  for (int i = 1; i < 200; ++i) wcontain[i] = s_wave_cell{10, 0};
  make_sample(8, 150, 128);
  draw_envelopeform(sample);
  // Cell 0 alone decides every column, so every column gets the full bar with the lightest top-row
  // colour.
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
    // Every bar includes the bottom row in its base colour, so row 99 tells whether a bar was
    // drawn.
    EXPECT_EQ(count_in_row(bbmp_pitch, 99, rgb(150, 50, 50)), c.top_row < 0 ? 0 : 200);
    if (c.top_row > 0) {
      // The row just above the top row is black in every column, so the bar stops exactly at the
      // top row.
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
  // Even past the top, the bar ends on row 0 in its lightest colour.
  EXPECT_EQ(count_in_row(bbmp_pitch, 0, rgb(249, 149, 149)), 200);
}

// The graph refresh computes only what it draws; its pictures are those of the
// three whole preview renders, drawn one after the other from one seed.
struct refresh_case {
  // The name is shown through SCOPED_TRACE when a case fails.
  const char *name;
  // The edit is applied to a default record before both renders.
  void (*edit)(s_wave_parameter *p);
};

const refresh_case REFRESH_CASES[] = {
    {"default", [](s_wave_parameter *) {}},
    {"busy, ten seconds",
     [](s_wave_parameter *p) {
       p->bitrate = 16;
       p->frequency = 44100;
       p->length = 441000;
       p->function = 1;
       p->filter = 4;
       p->deformlevel = 20;
       p->deformspeed = 4;
       p->deformtype = 1;
       p->wcutfreq = 20;
       p->wcutlength = 50;
       p->wavecuttype = 3;
       p->ampvarprop = 40;
       p->ampvartype = 3;
       p->frevarprop = 5;
       p->frevartype = 1;
       p->zlinelevel = 10;
       p->zlinetype = 1;
       const int16_t env[8] = {0, 50, 40, 45, 30, 35, 20, 0};
       const int16_t pit[8] = {50, 80, 60, 100, 40, 70, 30, 50};
       for (int i = 0; i < 8; ++i) {
         p->envelope.point[i].y = env[i];
         p->pitch.point[i].y = pit[i];
       }
       p->envelope.varfreq = 5;
       p->envelope.varprop = 40;
       p->envelope.varvartype = 3;
       p->pitch.varfreq = 3;
       p->pitch.varprop = 30;
       p->pitch.vartype = 2;
       p->pitch.varvartype = 1;
     }},
    {"shortest, steep pitch, one cut",
     [](s_wave_parameter *p) {
       // The comment's 1102 is the shortest length that validation keeps, as the settings tests
       // below also expect.
       p->length = 100;  // becomes 1102
       // Pitch points 1 and 2 sit one column apart with levels 200 and 0, making the steepest
       // possible step.
       p->pitch.point[1].x = 1;
       p->pitch.point[1].y = 200;
       p->pitch.point[2].x = 2;
       p->pitch.point[2].y = 0;
       p->wcutfreq = 1;
       p->wcutlength = 20;
       p->envelope.pointformtype = 2;
       p->envelope.varfreq = 100;
       p->envelope.varprop = 60;
       p->envelope.vartype = 1;
       p->envelope.varvartype = 4;
     }},
    {"every variation form, 22050 Hz",
     [](s_wave_parameter *p) {
       p->frequency = 22050;
       p->length = 150000;
       p->basewave = 7;
       p->ampvartype = 4;
       p->ampvarprop = 30;
       p->frevartype = 2;
       p->frevarprop = 40;
       p->zlinetype = 2;
       p->zlinelevel = 120;
       p->envelope.pointformtype = 3;
       // The envelope level of -20 lies below the graph's floor.
       p->envelope.point[4].y = -20;
       p->envelope.varfreq = 13;
       p->envelope.varprop = 70;
       p->envelope.vartype = 3;
       p->envelope.varvartype = 2;
       p->pitch.pointformtype = 1;
       p->pitch.point[5].y = 190;
       p->pitch.varfreq = 2;
       p->pitch.varprop = 90;
       p->pitch.vartype = 0;
       p->pitch.varvartype = 0;
     }},
    {"unknown point forms",
     [](s_wave_parameter *p) {
       // Both point-form numbers lie outside the forms the other cases use.
       p->envelope.pointformtype = 9;
       p->pitch.pointformtype = 200;
       p->pitch.varfreq = 40;
       p->pitch.varprop = 50;
       p->pitch.vartype = 1;
     }},
    // Random per sample only (noise, deformation, amplitude, frequency and
    // zero line, cut lengths): the curves draw nothing at random.
    {"random samples",
     [](s_wave_parameter *p) {
       p->basewave = 2;
       p->deformtype = 2;
       p->deformlevel = 30;
       p->deformspeed = 2;
       p->ampvartype = 1;
       p->ampvarprop = 20;
       p->frevartype = 0;
       p->frevarprop = 30;
       p->zlinetype = 0;
       p->zlinelevel = 40;
       p->wcutfreq = 30;
       p->wcutlength = 20;
       p->wavecuttype = 5;
       p->envelope.varfreq = 4;
       p->envelope.varprop = 50;
     }},
};

// The three surfaces as the whole previews draw them.
void draw_from_whole_previews(const s_wave_parameter &p) {
  // The generator is used in this order: waveform, then envelope, then pitch. The refresh has to
  // use it in the same order to get the same random values.
  SAMPLE *s = make_test_waveform(p);
  draw_waveform(s);
  destroy_sample(s);
  s = make_test_envelope(p);
  draw_envelopeform(s);
  // The envelope curve is drawn over the envelope bars, so it stays visible. draw_pitch likewise
  // draws over the pitch bars.
  draw_envelope(p);
  destroy_sample(s);
  s = make_test_pitch(p);
  draw_pitchform(s);
  draw_pitch(p);
  destroy_sample(s);
}

// Pixels in which two surfaces differ.
int differing_pixels(BITMAP *a, BITMAP *b) {
  // Both surfaces are assumed to be the same size, namely the size of a.
  int n = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) n += getpixel(a, x, y) != getpixel(b, x, y);
  return n;
}

TEST_F(GraphsTest, RefreshDrawsWhatTheWholePreviewsDraw) {
  BITMAP *surfaces[] = {bbmp_waveform, bbmp_envelope, bbmp_pitch};
  BITMAP *whole[3];
  for (BITMAP *&w : whole) w = create_bitmap(200, 100);
  for (const refresh_case &c : REFRESH_CASES) {
    SCOPED_TRACE(c.name);
    s_wave_parameter p = default_record();
    c.edit(&p);
    // The same seed goes before both renders, so any random choice is made identically in both.
    wave_srand(11);
    draw_from_whole_previews(p);
    for (int g = 0; g < 3; ++g) blit(surfaces[g], whole[g], 0, 0, 0, 0, 200, 100);
    // The 9,9,9 fill shows up as a difference wherever the refresh leaves a pixel undrawn.
    for (BITMAP *s : surfaces) clear_to_color(s, rgb(9, 9, 9));
    wave_srand(11);
    draw_main_bitmap(p);
    // The streamed index g tells which graph differs: 0 for waveform, 1 for envelope, 2 for pitch.
    for (int g = 0; g < 3; ++g) EXPECT_EQ(differing_pixels(surfaces[g], whole[g]), 0) << g;
    // Every graph shows something besides the background.
    for (BITMAP *s : surfaces) EXPECT_GT(200 * 100 - count_colour(s, 0), 200);
  }
  for (BITMAP *w : whole) destroy_bitmap(w);
}

// "Random" curve depths are drawn from where the refresh leaves the
// generator: the envelope graph is that of a whole envelope preview rendered
// from the same state.
TEST_F(GraphsTest, RefreshOfRandomCurveDepths) {
  // Base wave 2 draws on the generator for every sample, so the state the envelope starts from
  // depends on what the waveform consumed.
  s_wave_parameter p = default_record();
  p.basewave = 2;
  p.envelope.varfreq = 9;
  p.envelope.varprop = 80;
  p.envelope.varvartype = 5;
  BITMAP *waveform = create_bitmap(200, 100), *envelope = create_bitmap(200, 100);
  wave_srand(5);
  SAMPLE *s = make_test_waveform(p);
  draw_waveform(s);
  destroy_sample(s);
  blit(bbmp_waveform, waveform, 0, 0, 0, 0, 200, 100);
  wave_srand(5);
  unsigned char head[200];
  // The generator is reseeded, and 200 head samples of the waveform are computed. This leaves the
  // generator where the refresh leaves it before drawing the envelope.
  ASSERT_EQ(make_test_waveform_head(p, head, 200), 200);
  s = make_test_envelope(p);
  draw_envelopeform(s);
  draw_envelope(p);
  destroy_sample(s);
  blit(bbmp_envelope, envelope, 0, 0, 0, 0, 200, 100);

  wave_srand(5);
  // The refresh starts from the same seed as both reference renders.
  draw_main_bitmap(p);
  EXPECT_EQ(differing_pixels(bbmp_waveform, waveform), 0);
  EXPECT_EQ(differing_pixels(bbmp_envelope, envelope), 0);
  destroy_bitmap(waveform);
  destroy_bitmap(envelope);
}

TEST_F(GraphsTest, PanelsNeverReadOutsideAListAndKeepTheirPaper) {
  s_wave_parameter wild;
  std::memset(&wild, 0xff, sizeof wild);  // every list index far out of range
  wild.frequency = 0;
  draw_main_property(wild);  // the sanitizer build reports any read past a list
  const int paper = rgb(255, 225, 225);
  // Points away from the text keep the panel's paper colour even with out-of-range values.
  EXPECT_EQ(getpixel(bbmp_generalinfo, 130, 340), paper);
  EXPECT_EQ(getpixel(bbmp_waveforminfo, 210, 105), paper);
  draw_main_property(record);
  EXPECT_EQ(getpixel(bbmp_pitchinfo, 210, 105), paper);
  // With a valid record, row 3 holds black text pixels.
  EXPECT_NE(count_in_row(bbmp_waveforminfo, 3, rgb(0, 0, 0)), 0);  // "Base     Sine"
}

}  // namespace
