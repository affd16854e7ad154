// Expansion of the envelope and pitch curves into the work buffer, and their
// periodic variations.
#include <gtest/gtest.h>

#include <vector>

#include "wave_test_support.h"

namespace {

// Fills and varies the curves of a record, as the renderer does first.
void expand(const s_wave_parameter &p) {
  // An ASSERT failing inside this helper returns only from the helper, so the calling test goes on
  // to read wcontain.
  ASSERT_TRUE(allocate_wcontain());
  // Variations act on the filled cells, so the fill must come first.
  fill_curves(p);
  vary_curves(p);
}

// 260 is 5 × 50 + 10, the pitch formula of reference_fill at y 50. Cells after point H, up to
// index 11024, hold level 0 and 1 Hz.
TEST(CurveFill, DefaultCurvesCoverTheSoundUpToPointH) {
  for (int bits : {8, 16}) {
    s_wave_parameter p = default_record();
    p.bitrate = static_cast<int8_t>(bits);
    expand(p);
    const int full = bits == 8 ? 127 : 32767;
    for (int i = 0; i <= 11000; ++i) {
      ASSERT_EQ(wcontain[i].level, full) << i;
      ASSERT_EQ(wcontain[i].hz, 260) << i;
    }
    for (int i = 11001; i < 11025; ++i) {
      ASSERT_EQ(wcontain[i].level, 0) << i;
      ASSERT_EQ(wcontain[i].hz, 1) << i;
    }
  }
}

// L is 11025 / 100 = 110, so point B at x 14 sits at 1540. The level is y × 127 / 50, so 25 gives
// 63, and the pitch is 5y + 10, so pitch y 0 gives 10 Hz.
TEST(CurveFill, PointsLieAtXTimesLengthOverHundred) {
  // Every point of a slope curve with distinct values shows in its cell: the
  // later segment's first point stays where two segments meet.
  s_wave_parameter p = default_record();
  const int16_t ys[8] = {-50, 25, 50, 0, -25, 40, 10, 30};
  for (int i = 0; i < 8; ++i) {
    p.envelope.point[i].y = ys[i];
    p.pitch.point[i].y = static_cast<int16_t>(4 * (ys[i] + 50));
  }
  p.length = 11025;  // L = 110
  expand(p);
  const int index[8] = {0, 1540, 3080, 4730, 6270, 7810, 9350, 11000};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(wcontain[index[i]].level, ys[i] * 127 / 50) << "point " << i;
    EXPECT_EQ(wcontain[index[i]].hz, 5 * 4 * (ys[i] + 50) + 10) << "point " << i;
  }
  // Halfway between B (25 -> 63) and C (50 -> 127) the line passes 95.
  EXPECT_NEAR(wcontain[2310].level, 95, 1);
}

// The cell at 11000 is preset to -7 so that any write to it shows. A length of 11000 puts point H
// exactly at the end.
TEST(CurveFill, StoresNothingBeyondTheSound) {
  s_wave_parameter p = default_record();
  p.length = 11000;  // L = 110: point H at index 11000, one past the end
  ASSERT_TRUE(allocate_wcontain());
  wcontain[11000] = s_wave_cell{-7, -7};
  expand(p);
  EXPECT_EQ(wcontain[10999].level, 127);
  EXPECT_EQ(wcontain[11000].level, -7);
  EXPECT_EQ(wcontain[11000].hz, -7);

  // The callbacks alone honour the same limit.
  envelope_callback(screen, -1, 55, 0);
  envelope_callback(screen, 11000, 55, 0);
  pitch_callback(screen, 11000, 55, 0);
  EXPECT_EQ(wcontain[11000].level, -7);
  EXPECT_EQ(wcontain[11000].hz, -7);
  envelope_callback(screen, 5, 55, 0);
  pitch_callback(screen, 5, 66, 0);
  EXPECT_EQ(wcontain[5].level, 55);
  EXPECT_EQ(wcontain[5].hz, 66);
}

// Forms draw each segment as y1 to y2 (0), held at y1 (1), y1 to zero (2) or zero to y2 (3). At
// 5500, form 3 runs from 0 toward C's -127 and passes -63. Form 7 draws nothing, so the checked
// cells stay within 1 of 0.
TEST(CurveFill, PointForms) {
  // Envelope at 8 bits, A (0, 50), B (50, 0), C..H (60..100, -50), length 10000
  // (L = 100): B at 5000, C at 6000.
  struct {
    int form;
    int at;
    int level;
  } cases[] = {
      {0, 0, 127},    {0, 2500, 63},  {0, 4999, 0}, {0, 5000, 0}, {0, 5500, -63},
      {1, 0, 127},    {1, 4999, 127}, {1, 5000, 0}, {1, 5999, 0}, {1, 6000, -127},
      {2, 0, 127},    {2, 2500, 63},  {2, 5000, 0}, {2, 5999, 0}, {2, 6000, -127},
      {2, 6500, -63}, {3, 0, 0},      {3, 2500, 0}, {3, 5000, 0}, {3, 5500, -63},
      {3, 6000, 0},   {3, 6500, -63}, {7, 0, 0},    {7, 5000, 0},
  };
  for (const auto &c : cases) {
    s_wave_parameter p = default_record();
    p.length = 10000;
    p.envelope.pointformtype = static_cast<uint8_t>(c.form);
    const int16_t xs[8] = {0, 50, 60, 70, 80, 90, 95, 100};
    for (int i = 0; i < 8; ++i) {
      p.envelope.point[i].x = xs[i];
      p.envelope.point[i].y = i == 0 ? 50 : i == 1 ? 0 : -50;
    }
    expand(p);
    EXPECT_NEAR(wcontain[c.at].level, c.level, 1) << "form " << c.form << " at " << c.at;
  }
}

// B and C meet at 1540, so C's value wins there. -20 × 127 / 50 = -50.8 truncates to -50, and
// pitch y 0 gives 5 × 0 + 10 = 10 Hz.
TEST(CurveFill, VerticalSegmentKeepsTheLaterPoint) {
  s_wave_parameter p = default_record();
  p.envelope.point[2].x = 14;  // B and C at the same x
  p.envelope.point[1].y = 50;
  p.envelope.point[2].y = -20;
  p.pitch.point[2].x = 14;
  p.pitch.point[1].y = 200;
  p.pitch.point[2].y = 0;
  expand(p);
  EXPECT_EQ(wcontain[1539].level, 127);
  EXPECT_EQ(wcontain[1540].level, -50);  // -20 x 127 / 50
  EXPECT_EQ(wcontain[1540].hz, 10);
}

// At 16 bits y -50 gives -32767. With a variation of depth 10 switched on, the test expects that
// negative level to become 0.
TEST(CurveFill, NegativeEnvelopeAt16BitsAndVariationSilencesIt) {
  s_wave_parameter p = default_record();
  p.bitrate = 16;
  for (auto &pt : p.envelope.point) pt.y = -50;
  expand(p);
  EXPECT_EQ(wcontain[100].level, -32767);
  p.envelope.varfreq = 5;
  p.envelope.varprop = 10;
  expand(p);
  EXPECT_EQ(wcontain[100].level, 0);
}

// The segments drawn point by point through do_line and the public callbacks,
// as the reference for the filling, which stores level segments directly.
std::vector<s_wave_cell> reference_fill(const s_wave_parameter &p) {
  // fill_curves is run first so the callbacks know the length. Cells are then reset to {1, 0} so
  // any cell no segment reaches differs from a plain fill.
  fill_curves(p);  // sets the length the callbacks honour
  for (uint32_t i = 0; i < p.length; ++i) wcontain[i] = s_wave_cell{1, 0};
  // unit is the sample distance of one x step, for example 110 for a length of 11025.
  const int unit = static_cast<int>(p.length / 100), full = p.bitrate == 16 ? 32767 : 127;
  auto draw = [&](const s_curve_parameter &c, bool envelope) {
    auto v = [&](int y) { return envelope ? y * full / 50 : 5 * y + 10; };
    for (int i = 0; i < 7; ++i) {
      const int x1 = c.point[i].x * unit, x2 = c.point[i + 1].x * unit;
      const int y1 = c.point[i].y, y2 = c.point[i + 1].y;
      // Start and end values per form: 0 slopes from y1 to y2, 1 holds y1, 2 slopes from y1 to
      // zero, and 3 slopes from zero to y2.
      const int from[4] = {v(y1), v(y1), v(y1), v(0)};
      const int to[4] = {v(y2), v(y1), v(0), v(y2)};
      // Forms above 3 draw no segment, which leaves the reset cells.
      if (c.pointformtype > 3) return;
      do_line(screen, x1, from[c.pointformtype], x2, to[c.pointformtype], 0,
              envelope ? envelope_callback : pitch_callback);
    }
  };
  draw(p.envelope, true);
  draw(p.pitch, false);
  return std::vector<s_wave_cell>(wcontain, wcontain + p.length);
}

TEST(CurveFill, SameCellsAsDrawingEverySegmentThroughDoLine) {
  ASSERT_TRUE(allocate_wcontain());
  wave_srand(17);
  const uint32_t lengths[] = {11025, 11000, 1102, 4410, 22050};
  for (int n = 0; n < 300; ++n) {
    s_wave_parameter p = default_record();
    p.bitrate = n % 2 ? 16 : 8;
    p.length = lengths[n % 5];
    p.frequency = p.length > 11025 ? 22050 : 11025;
    for (s_curve_parameter *c : {&p.envelope, &p.pitch}) {
      // % 5 also picks 4, a form that draws nothing. Envelope y ends up in {-25, 0, 25} and pitch
      // y in {0, 25, 50}.
      c->pointformtype = static_cast<uint8_t>(wave_rand() % 5);
      for (auto &pt : c->point) {
        pt.x = static_cast<int16_t>(wave_rand() % 101);
        pt.y = static_cast<int16_t>(wave_rand() % 3 * 25 - (c == &p.envelope ? 25 : 0));
      }
    }
    // Records with n divisible by 3 skip validation.
    if (n % 3) validate_wave_parameter(&p);  // also unordered points, drawn backwards
    const std::vector<s_wave_cell> expected = reference_fill(p);
    // reference_fill overwrote wcontain, so the real fill runs again before the comparison.
    fill_curves(p);
    for (uint32_t i = 0; i < p.length; ++i) {
      ASSERT_EQ(wcontain[i].level, expected[i].level) << "record " << n << " cell " << i;
      ASSERT_EQ(wcontain[i].hz, expected[i].hz) << "record " << n << " cell " << i;
    }
  }
}

// Either a zero frequency or a zero depth must leave the cells as filled. The check for a random
// draw reseeds, expands and compares the next draw with the first draw after the same seed.
TEST(CurveVariation, NoVariationWhenFrequencyOrDepthIsZero) {
  for (int type = 0; type < 4; ++type) {
    for (int vv = 0; vv < 6; ++vv) {
      for (auto fp : {std::pair<int, int>{0, 50}, {5, 0}}) {
        s_wave_parameter p = default_record();
        p.envelope.vartype = p.pitch.vartype = static_cast<uint8_t>(type);
        p.envelope.varvartype = p.pitch.varvartype = static_cast<uint8_t>(vv);
        p.envelope.varfreq = p.pitch.varfreq = static_cast<int16_t>(fp.first);
        p.envelope.varprop = p.pitch.varprop = static_cast<int16_t>(fp.second);
        wave_srand(3);
        expand(p);
        for (int i = 0; i <= 11000; i += 100) {
          ASSERT_EQ(wcontain[i].level, 127);
          ASSERT_EQ(wcontain[i].hz, 260);
        }
        wave_srand(3);
        const int first = wave_rand();
        wave_srand(3);
        expand(p);
        ASSERT_EQ(wave_rand(), first) << "a variation that does not run drew a number";
      }
    }
  }
}

// 11025 / 5 / 2 = 1102.5 rounds up to a half cycle of 1103 samples. At depth 50 the level drops by
// 127 × 50 / 100 = 63 and the pitch by half of 260.
TEST(CurveVariation, HardStableHalfCyclesOf1103Samples) {
  s_wave_parameter p = default_record();
  p.envelope.vartype = p.pitch.vartype = 1;  // "Hard"
  p.envelope.varfreq = p.pitch.varfreq = 5;
  p.envelope.varprop = p.pitch.varprop = 50;
  expand(p);
  for (int i = 0; i <= 11000; ++i) {
    const bool first_half = (i / 1103) % 2 == 0;
    ASSERT_EQ(wcontain[i].level, first_half ? 64 : 127) << i;  // 127 - 63
    ASSERT_EQ(wcontain[i].hz, first_half ? 130 : 260) << i;
  }
}

// Type 0 falls to 64 at the end of the first half and rises back. Type 2 falls over the whole
// cycle and jumps back at 2206, and type 3 rises over the cycle.
TEST(CurveVariation, ShapesOverOneCycle) {
  // Full 8-bit envelope, "Stable", depth 50, 5 cycles per second at 11025 Hz:
  // each half cycle is 1103 samples, so samples 0..1102 and 1103..2205.
  struct {
    int type;
    int at;
    int level;
  } cases[] = {
      {0, 0, 127},   {0, 551, 96},   {0, 1102, 64}, {0, 1654, 96},  {0, 2205, 127},
      {2, 0, 127},   {2, 1102, 96},  {2, 2205, 64}, {2, 2206, 127}, {3, 0, 64},
      {3, 1102, 96}, {3, 2205, 127}, {3, 2206, 64},
  };
  for (const auto &c : cases) {
    s_wave_parameter p = default_record();
    p.envelope.vartype = static_cast<uint8_t>(c.type);
    p.envelope.varfreq = 5;
    p.envelope.varprop = 50;
    expand(p);
    EXPECT_NEAR(wcontain[c.at].level, c.level, 1) << "type " << c.type << " at " << c.at;
  }
}

// Depths of consecutive cycles, read through a "Hard" pitch variation of a
// 1010 Hz pitch: the first half of each cycle holds 1010 - 1010 x depth / 100.
std::vector<int> cycle_depth_hz(int varvartype, int varfreq, int varprop, int cycles) {
  s_wave_parameter p = default_record();
  // 44100 samples leave room for six cycles. At 4 per second, half is 1378.125, so a cycle is 2 ×
  // 1379 = 2758 samples and six cycles need 16548.
  p.length = 44100;
  for (auto &pt : p.pitch.point) pt.y = 200;
  p.pitch.vartype = 1;
  p.pitch.varvartype = static_cast<uint8_t>(varvartype);
  p.pitch.varfreq = static_cast<int16_t>(varfreq);
  p.pitch.varprop = static_cast<int16_t>(varprop);
  expand(p);
  const double half = 11025.0 / varfreq * 0.5;
  const int cycle = 2 * (static_cast<int>(half) + 1);
  std::vector<int> hz;
  // Each cycle's first sample lies in its first half, where the Hard variation holds the lowered
  // pitch.
  for (int c = 0; c < cycles; ++c) hz.push_back(wcontain[c * cycle].hz);
  return hz;
}

int hz_for_depth(int depth) {
  // The depth is truncated, so 125 gives 1010 - 1262 = -252. A result of 0 stands as 1 Hz, as the
  // test of a pitch lowered to zero expects.
  const int v = 1010 - static_cast<int>(1010 * depth / 100.0);
  return v == 0 ? 1 : v;
}

TEST(CurveVariation, VariationOfVariationDepths) {
  struct {
    int varvartype;
    std::vector<int> depths;
  } cases[] = {
      {0, {100, 100, 100, 100, 100, 100}}, {1, {25, 50, 75, 100, 125, 25}},
      {2, {100, 75, 50, 25, 0, 100}},      {3, {50, 100, 100, 50, 0, 50}},
      {4, {100, 50, 50, 100, 150, 100}},
  };
  for (const auto &c : cases) {
    std::vector<int> expected;
    for (int d : c.depths) expected.push_back(hz_for_depth(d));
    // All rows use depth 100 at 4 cycles per second. Depth 0 gives back 1010 Hz.
    EXPECT_EQ(cycle_depth_hz(c.varvartype, 4, 100, 6), expected) << "row " << c.varvartype;
  }
  // A depth above 100 % turns the pitch below zero, and it stays there.
  EXPECT_EQ(hz_for_depth(125), -252);
}

TEST(CurveVariation, RandomDepthsOneDrawPerCycle) {
  wave_srand(2024);
  std::vector<int> expected;
  // Row 5 draws one number per cycle, giving a depth of 1 to 30 for a varprop of 30. The expected
  // draws are taken before the same seed is set again.
  for (int c = 0; c < 6; ++c) expected.push_back(hz_for_depth(wave_rand() % 30 + 1));
  wave_srand(2024);
  EXPECT_EQ(cycle_depth_hz(5, 4, 30, 6), expected);
}

TEST(CurveVariation, PitchLoweredToZeroBecomesOneHertz) {
  s_wave_parameter p = default_record();
  // At depth 100 the first half lowers 10 Hz to 0, which is stored as 1. The second half starts at
  // 1103 at 10 Hz.
  for (auto &pt : p.pitch.point) pt.y = 0;  // 10 Hz
  p.pitch.vartype = 1;
  p.pitch.varfreq = 5;
  p.pitch.varprop = 100;
  expand(p);
  EXPECT_EQ(wcontain[0].hz, 1);
  EXPECT_EQ(wcontain[1103].hz, 10);
}

}  // namespace
