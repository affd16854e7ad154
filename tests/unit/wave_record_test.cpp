// The record's lists, defaults and validation.
#include <gtest/gtest.h>

#include <cstring>

#include "wave.h"

namespace {

// One list getter, the row count it must report, a row to read and that row's exact text.
struct GetterCase {
  list_getter getter;
  int rows;
  int probe;
  const char *text;
};

// Texts go through EXPECT_STREQ, so trailing blanks such as those in "None  " must match byte for
// byte.
TEST(DisplayLists, RowCountsAndTextsIncludingTrailingBlanks) {
  const GetterCase cases[] = {
      {flst_wavebase, 23, 22, "Round Integer"},
      {flst_wavefunction, 23, 14, "Multiply by Random"},
      {flst_wavefilter, 10, 9, "Border"},
      {flst_deformspeed, 6, 0, "None  "},
      {flst_deformspeed, 6, 4, "Low   "},
      {flst_deformspeed, 6, 2, "High  "},
      {flst_deformtype, 3, 2, "Random"},
      {flst_ampvartype, 5, 4, "Max-Min"},
      {flst_frevartype, 3, 1, "Raise-Lower"},
      {flst_zlinetype, 3, 0, "Random"},
      {flst_envpitvartype, 4, 3, "Rev. Sawtooth"},
      {flst_envpitvarvartype, 6, 4, "Crevace"},
      {flst_envpitpointformtype, 4, 1, "Platform"},
      {flst_settingbitrate, 2, 1, "16 Bits"},
      {flst_settingfrequency, 3, 2, "44100"},
  };
  for (const auto &c : cases) {
    int count = -7;
    // Only the count written by the call with index -1 is used. Starting count at -7 makes a
    // getter that leaves it unwritten fail.
    c.getter(-1, &count);
    EXPECT_EQ(count, c.rows) << c.text;
    EXPECT_STREQ(c.getter(c.probe, &count), c.text);
  }
  // Rows 5 and 16 of the 23 base-wave rows read "-- Empty --", yet they still count as rows.
  int n = 0;
  EXPECT_STREQ(flst_wavebase(5, &n), "-- Empty --");
  EXPECT_STREQ(flst_wavebase(16, &n), "-- Empty --");
}

// Filling the record with 0xAB first shows which bytes reset leaves alone: the three filler fields
// keep 0xAB.
TEST(Reset, DefaultsAndFillerUntouched) {
  s_wave_parameter p;
  std::memset(&p, 0xAB, sizeof p);
  reset_wave_parameter(&p);
  EXPECT_EQ(0, std::memcmp(p.signature, "TNZ1", 4));
  EXPECT_EQ(p.bitrate, 8);
  EXPECT_EQ(p.frequency, 11025);
  EXPECT_EQ(p.length, 11025u);
  EXPECT_EQ(p.deformspeed, 0);
  EXPECT_EQ(p.zlinetype, 0);
  const int xs[8] = {0, 14, 28, 43, 57, 71, 85, 100};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(p.envelope.point[i].x, xs[i]);
    EXPECT_EQ(p.pitch.point[i].y, 50);
  }
  EXPECT_EQ(p.envelope.filler, 0xAB);
  EXPECT_EQ(p.pitch.filler, 0xAB);
  EXPECT_EQ(p.filler[0], 0xAB);
  EXPECT_EQ(p.filler[1], 0xAB);
}

// Both records start zeroed, so the memcmp over the whole struct, filler included, proves
// deformspeed going from 0 to 1 is validation's only change.
TEST(Validate, DefaultRecordChangesOnlyDeformSpeed) {
  s_wave_parameter a{}, b{};
  reset_wave_parameter(&a);
  reset_wave_parameter(&b);
  validate_wave_parameter(&b);
  EXPECT_EQ(b.deformspeed, 1);
  b.deformspeed = 0;
  EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a));
}

// The expected lengths fit a range of a tenth of a second to ten seconds at the resulting
// frequency. 8000 Hz becomes 11025, so 100 rises to 11025 / 10 = 1102, and 0xFFFFFFFF at 22050 Hz
// falls to 220500.
TEST(Validate, FrequencyAndLength) {
  struct {
    uint16_t f;
    uint32_t len;
    uint16_t f_out;
    uint32_t len_out;
  } cases[] = {{8000, 100, 11025, 1102},
               {44100, 500000, 44100, 441000},
               {22050, 3000, 22050, 3000},
               {22050, 0xFFFFFFFFu, 22050, 220500}};
  for (const auto &c : cases) {
    s_wave_parameter p{};
    reset_wave_parameter(&p);
    p.frequency = c.f;
    p.length = c.len;
    validate_wave_parameter(&p);
    EXPECT_EQ(p.frequency, c.f_out);
    EXPECT_EQ(p.length, c.len_out);
  }
}

// Out-of-list indices reset to 0 (function 23, deformtype 3), while ampvarprop, zlinelevel and
// ampvartype pass unchanged. Cut counts clamp to 10000 and cut units to 5000.
TEST(Validate, IndicesSpeedsAndCuts) {
  s_wave_parameter p{};
  reset_wave_parameter(&p);
  p.basewave = 22; p.function = 23; p.filter = 9; p.deformtype = 3;
  p.deformspeed = 32; p.wcutfreq = 30000; p.wcutlength = 30000;
  p.ampvarprop = -20; p.zlinelevel = 120; p.ampvartype = 9;
  p.bitrate = 12; p.stereo = 1; p.deformlevel = -5;
  validate_wave_parameter(&p);
  EXPECT_EQ(p.basewave, 22);
  EXPECT_EQ(p.function, 0);
  EXPECT_EQ(p.filter, 9);
  EXPECT_EQ(p.deformtype, 0);
  EXPECT_EQ(p.deformspeed, 32);
  EXPECT_EQ(p.wcutfreq, 10000);
  EXPECT_EQ(p.wcutlength, 5000);
  EXPECT_EQ(p.ampvarprop, -20);
  EXPECT_EQ(p.zlinelevel, 120);
  EXPECT_EQ(p.ampvartype, 9);
  EXPECT_EQ(p.bitrate, 8);
  EXPECT_EQ(p.stereo, 0);
  EXPECT_EQ(p.deformlevel, 0);
  // Speed 32 is kept above, but 0, 3 and 64 become 1.
  for (int speed : {0, 3, 64}) {
    p.deformspeed = static_cast<uint8_t>(speed);
    validate_wave_parameter(&p);
    EXPECT_EQ(p.deformspeed, 1) << speed;
  }
  // Base wave 22 was kept because the list has 23 rows; 200 is past it and resets to 0.
  p.basewave = 200;
  validate_wave_parameter(&p);
  EXPECT_EQ(p.basewave, 0);
}

// A point x that falls behind its predecessor moves to one past it. Points too near 100 are pulled
// back so that every later point keeps one step of room. Pitch point 0 at 95 becomes 93, leaving
// 94 to 100 for the seven points after it.
TEST(Validate, PointsKeepOrderAndRoom) {
  s_wave_parameter p{};
  reset_wave_parameter(&p);
  const int16_t in[8] = {0, 10, 5, 5, 200, 0, 0, 0};
  const int16_t out[8] = {0, 10, 11, 12, 97, 98, 99, 100};
  for (int i = 0; i < 8; ++i) p.envelope.point[i].x = in[i];
  p.pitch.point[0].x = 95;
  p.envelope.point[3].y = -80;
  p.pitch.point[1].y = -1;
  p.pitch.point[2].y = 250;
  p.envelope.varfreq = -3;
  p.pitch.varprop = 300;
  p.pitch.vartype = 4;
  p.envelope.varvartype = 6;
  p.envelope.pointformtype = 4;
  validate_wave_parameter(&p);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p.envelope.point[i].x, out[i]) << i;
  EXPECT_EQ(p.pitch.point[0].x, 93);
  EXPECT_EQ(p.envelope.point[3].y, -50);
  EXPECT_EQ(p.pitch.point[1].y, 0);
  EXPECT_EQ(p.pitch.point[2].y, 200);
  EXPECT_EQ(p.envelope.varfreq, 0);
  EXPECT_EQ(p.pitch.varprop, 100);
  EXPECT_EQ(p.pitch.vartype, 0);
  EXPECT_EQ(p.envelope.varvartype, 0);
  EXPECT_EQ(p.envelope.pointformtype, 0);

  // Equal neighbours stay equal: only an x smaller than its predecessor is moved.
  const int16_t equal[8] = {0, 20, 20, 40, 50, 60, 70, 80};
  for (int i = 0; i < 8; ++i) p.envelope.point[i].x = equal[i];
  validate_wave_parameter(&p);
  EXPECT_EQ(p.envelope.point[1].x, 20);
  EXPECT_EQ(p.envelope.point[2].x, 20);
}

}  // namespace
