// The renderer: sample format, phase and period, the waveform blocks, the
// order of the random draws, and records that validation would not let pass.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "wave_test_support.h"

namespace {

std::vector<int> values(const SAMPLE *s) {
  std::vector<int> v;
  for (int i = 0; i < sample_length(s); ++i) v.push_back(value_at(s, i));
  return v;
}

// Indices where a "Sawtooth" base wave drops, which is where the phase wraps.
std::vector<int> wraps(const SAMPLE *s, int limit) {
  std::vector<int> w{0};
  for (int i = 1; i < limit; ++i)
    if (value_at(s, i) < value_at(s, i - 1)) w.push_back(i);
  return w;
}

TEST(Render, DefaultRecord) {
  SamplePtr s = render(default_record());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->bits, 8);
  EXPECT_EQ(s->stereo, 0);
  EXPECT_EQ(s->freq, 11025);
  EXPECT_EQ(sample_length(s.get()), 11025);
  EXPECT_EQ(value_at(s.get(), 0), 1);  // 127 x sin 0.01
  EXPECT_EQ(value_at(s.get(), 1), 20);
  EXPECT_NE(value_at(s.get(), 11000), 0);
  for (int i = 11001; i < 11025; ++i) EXPECT_EQ(stored_at(s.get(), i), 128) << i;
}

TEST(Render, PeriodIsAWholeNumberOfSamples) {
  s_wave_parameter p = default_record();
  p.basewave = 1;  // "Sawtooth"
  SamplePtr s = render(p);
  const std::vector<int> w = wraps(s.get(), 420);
  ASSERT_EQ(w.size(), 10u);
  for (size_t k = 0; k < w.size(); ++k) EXPECT_EQ(w[k], 42 * static_cast<int>(k));
}

TEST(Render, SixteenBitFullScaleAndClampedTangent) {
  s_wave_parameter p = default_record();
  p.bitrate = 16;
  p.basewave = 6;  // "Tangent": beyond 1 in size it is cut off at full scale
  SamplePtr s = render(p);
  ASSERT_EQ(s->bits, 16);
  int lo = 65535, hi = 0, full = 0;
  for (int i = 0; i <= 11000; ++i) {
    lo = std::min(lo, stored_at(s.get(), i));
    hi = std::max(hi, stored_at(s.get(), i));
    full += std::abs(value_at(s.get(), i)) == 32767;
  }
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 65535);
  EXPECT_GT(full, 11000 / 3);  // tan passes 1 in size over half the period
}

TEST(Render, NotANumberStoredAsLowestOrSilence) {
  for (int bits : {8, 16}) {
    s_wave_parameter p = default_record();
    p.bitrate = static_cast<int8_t>(bits);
    p.function = 8;  // "Square Root" of a sine: NaN where the sine is negative
    SamplePtr s = render(p);
    // Phase 0.01 + k x 6.28 / 42: samples 1..20 are in the positive half,
    // 22..41 in the negative half.
    for (int i = 1; i <= 20; ++i) EXPECT_GT(value_at(s.get(), i), 0) << i;
    for (int i = 22; i <= 41; ++i) EXPECT_EQ(stored_at(s.get(), i), bits == 8 ? 128 : 0) << i;
  }
}

TEST(Render, MirrorTurnsEveryOtherPeriod) {
  s_wave_parameter plain = default_record();
  s_wave_parameter mirror = plain;
  mirror.filter = 4;
  SamplePtr a = render(plain), b = render(mirror);
  for (int i = 0; i < 420; ++i) {
    const bool first_of_pair = (i / 42) % 2 == 0;
    ASSERT_EQ(value_at(b.get(), i), first_of_pair ? -value_at(a.get(), i) : value_at(a.get(), i))
        << i;
  }
}

TEST(Render, ZeroLineMaxMinMakesASquareWave) {
  s_wave_parameter p = default_record();
  p.basewave = 5;
  p.zlinetype = 2;
  for (int level : {20, 120}) {
    p.zlinelevel = static_cast<int8_t>(level);
    SamplePtr s = render(p);
    const int amplitude = level == 20 ? 25 : 127;  // 120 acts as 100
    for (int i = 0; i <= 11000; ++i)
      ASSERT_EQ(value_at(s.get(), i), (i / 42) % 2 == 0 ? amplitude : -amplitude) << i;
  }
}

TEST(Render, ZeroLineRaiseLowerSweeps) {
  s_wave_parameter p = default_record();
  p.basewave = 5;
  p.zlinetype = 1;
  p.zlinelevel = 10;
  SamplePtr s = render(p);
  const int expected[] = {6, 12, 6, 0, -6, -12, -6, 0, 6, 12};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(value_at(s.get(), 42 * k + 5), expected[k]) << k;
}

TEST(Render, ZeroLineRandomStaysWithinItsLevelForAPeriod) {
  s_wave_parameter p = default_record();
  p.basewave = 5;
  p.zlinetype = 0;
  p.zlinelevel = 30;
  wave_srand(8);
  SamplePtr s = render(p);
  for (int k = 0; k < 200; ++k) {
    const int v = value_at(s.get(), 42 * k);
    EXPECT_GE(v, 127 * -29 / 100 - 1);
    EXPECT_LE(v, 127 * 30 / 100);
    EXPECT_EQ(value_at(s.get(), 42 * k + 41), v);
  }
}

TEST(Render, DeformationStableAlternates) {
  s_wave_parameter p = default_record();
  p.basewave = 5;
  p.deformtype = 0;
  p.deformlevel = 10;
  p.deformspeed = 2;
  SamplePtr s = render(p);
  for (int i = 0; i <= 11000; ++i) ASSERT_EQ(value_at(s.get(), i), i % 2 == 0 ? 12 : -12) << i;

  p.deformspeed = 32;  // sample 0 of every 32 raised, sample 16 lowered
  s = render(p);
  for (int i = 0; i < 320; ++i) {
    const int expected = i % 32 == 0 ? 12 : i % 32 == 16 ? -12 : 0;
    ASSERT_EQ(value_at(s.get(), i), expected) << i;
  }
}

TEST(Render, DeformationDrawsOnlyWhenItRuns) {
  struct {
    int speed, level, draws;
  } cases[] = {{1, 50, 0}, {4, 0, 0}, {4, 50, 11025}};
  for (const auto &c : cases) {
    s_wave_parameter p = default_record();
    p.deformtype = 2;  // "Random": one draw per sample
    p.deformspeed = static_cast<uint8_t>(c.speed);
    p.deformlevel = static_cast<int8_t>(c.level);
    wave_srand(4);
    for (int i = 0; i < c.draws; ++i) wave_rand();
    const int next = wave_rand();
    wave_srand(4);
    SamplePtr s = render(p);
    EXPECT_EQ(wave_rand(), next) << "speed " << c.speed << " level " << c.level;
  }
}

std::vector<std::pair<int, int>> silent_ranges(const SAMPLE *s) {
  std::vector<std::pair<int, int>> r;
  for (int i = 0; i < sample_length(s); ++i) {
    if (value_at(s, i) != 0) continue;
    if (!r.empty() && r.back().second == i - 1) {
      r.back().second = i;
    } else {
      r.push_back({i, i});
    }
  }
  return r;
}

s_wave_parameter cut_record(int n, int unit, int type) {
  s_wave_parameter p = constant_record();
  p.length = 11000;  // every cell at full level
  p.wcutfreq = static_cast<uint16_t>(n);
  p.wcutlength = static_cast<uint16_t>(unit);
  p.wavecuttype = static_cast<uint8_t>(type);
  return p;
}

TEST(Render, StableCutsSilenceTheirSamples) {
  s_wave_parameter p = cut_record(2, 100, 0);
  p.length = 11025;
  SamplePtr s = render(p);
  // Samples 11001..11024 lie after point H and are silent anyway.
  const std::vector<std::pair<int, int>> expected = {{2705, 2804}, {8216, 8315}, {11001, 11024}};
  EXPECT_EQ(silent_ranges(s.get()), expected);

  // The cut unit is in samples at 11025 Hz: four times as many at 44100 Hz.
  p.frequency = 44100;
  p.length = 44100;
  s = render(p);
  // G = (44100 - 800) / 2 = 21650; the first cut starts at G - G/2 - 1, the
  // next one G - 1 samples after the end of the first.
  const std::vector<std::pair<int, int>> expected44 = {{10824, 11223}, {32873, 33272}};
  EXPECT_EQ(silent_ranges(s.get()), expected44);
}

TEST(Render, CutTypesShapeTheCutLengths) {
  // Ten cuts, unit 100, 11000 samples: G = 1000, cuts start 499 samples in.
  // Where the cuts are shorter than U, an eleventh one (cut index 10) begins
  // before the end of the sound; the last "Increment" one is cut off there.
  struct {
    int type;
    std::vector<int> lengths;
  } cases[] = {
      {0, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
      {1, {1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 60}},
      {2, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10}},
      {3, {1, 20, 40, 60, 80, 50, 40, 30, 20, 10, 1}},
      {4, {100, 40, 30, 20, 10, 1, 20, 40, 60, 80, 100}},
  };
  for (const auto &c : cases) {
    SamplePtr s = render(cut_record(10, 100, c.type));
    std::vector<int> lengths;
    for (const auto &r : silent_ranges(s.get())) lengths.push_back(r.second - r.first + 1);
    EXPECT_EQ(lengths, c.lengths) << "type " << c.type;
  }
}

TEST(Render, RandomCutLengthsFromOneToTheUnit) {
  wave_srand(31);
  std::vector<int> expected;
  for (int k = 0; k < 10; ++k) expected.push_back(wave_rand() % 100 + 1);
  wave_srand(31);
  SamplePtr s = render(cut_record(10, 100, 5));
  std::vector<int> lengths;
  for (const auto &r : silent_ranges(s.get())) lengths.push_back(r.second - r.first + 1);
  // Ten lengths were drawn; the last cut may run to the end or stop short of it.
  ASSERT_GE(lengths.size(), 9u);
  for (size_t k = 0; k + 1 < lengths.size(); ++k) EXPECT_EQ(lengths[k], expected[k]) << k;
}

TEST(Render, AmplitudeStableHalvesEveryValue) {
  s_wave_parameter p = default_record();
  SamplePtr plain = render(p);
  p.ampvartype = 2;
  p.ampvarprop = 50;
  SamplePtr half = render(p);
  for (int i = 0; i < 11025; ++i) ASSERT_EQ(value_at(half.get(), i), value_at(plain.get(), i) / 2);
}

// Level of each period of a constant full-scale wave (42 samples per period).
std::vector<int> period_levels(const s_wave_parameter &p, int periods) {
  SamplePtr s = render(p);
  std::vector<int> v;
  for (int k = 0; k < periods; ++k) v.push_back(value_at(s.get(), 42 * k + 1));
  return v;
}

TEST(Render, AmplitudeOppositeAndMaxMin) {
  s_wave_parameter p = constant_record();
  p.ampvarprop = 50;
  p.ampvartype = 3;  // "Opposite": 0.95, 0.90, ... down to 0.5, back up to 1.0
  std::vector<double> gains;
  double g = 1.0;
  for (int k = 0; k < 10; ++k) gains.push_back(g -= 0.05);
  for (int k = 0; k < 10; ++k) gains.push_back(g += 0.05);
  gains.push_back(g -= 0.05);
  const std::vector<int> levels = period_levels(p, static_cast<int>(gains.size()));
  for (size_t k = 0; k < gains.size(); ++k)
    EXPECT_NEAR(levels[k], 127 * gains[k], 1.0) << "period " << k;

  p.ampvartype = 4;  // "Max-Min": first period at p percent, then full, ...
  EXPECT_EQ(period_levels(p, 4), (std::vector<int>{63, 127, 63, 127}));
}

TEST(Render, AmplitudeRandomDrawsTwoNumbersPerPeriodFirst) {
  // The first period's gains come from the first two draws, before the
  // "Random" base wave's draw for sample 0.
  for (int busting : {0, -1}) {
    s_wave_parameter p = default_record();
    p.basewave = 2;
    p.ampvartype = 1;
    p.ampvarprop = 20;
    p.ampvarzline = static_cast<int8_t>(busting);
    wave_srand(555);
    const int r1 = wave_rand(), r2 = wave_rand(), r3 = wave_rand();
    wave_srand(555);
    SamplePtr s = render(p);
    const double x = 2.0 * r3 / 32767.0 - 1.0;
    const int u = 200 - 40;
    const int ab = (x > 0 ? r1 : r2) % u + 1 + 40;
    const double gain = busting == 0 ? ab / 200.0 : (ab - 100) / 100.0;
    double y = x * gain;
    y = std::max(-1.0, std::min(1.0, y));
    EXPECT_EQ(value_at(s.get(), 0), static_cast<int>(127 * y)) << busting;
  }
}

TEST(Render, FrequencyVariations) {
  s_wave_parameter p = default_record();
  p.basewave = 1;  // wraps show as drops
  p.frevarprop = 10;

  // Periods are no longer whole numbers of samples: the phase left over at a
  // wrap moves the next one by a sample.
  p.frevartype = 2;  // "Max-Min": the shift only in periods with the flag at 1
  SamplePtr s = render(p);
  std::vector<int> w = wraps(s.get(), 400);
  ASSERT_GE(w.size(), 8u);
  for (size_t k = 1; k < w.size(); ++k)  // 6.28 / (0.1495 + 0.1) = 25.2
    EXPECT_NEAR(w[k] - w[k - 1], k % 2 == 1 ? 25.5 : 41.5, 0.5) << k;

  p.frevartype = 1;  // "Raise-Lower": + 0.05, + 0.10, + 0.05, 0, + 0.05, ...
  s = render(p);
  w = wraps(s.get(), 400);
  ASSERT_GE(w.size(), 6u);
  const double periods[] = {31.5, 25.2, 31.5, 42, 31.5};
  for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(w[k + 1] - w[k], periods[k], 1.0) << k;

  p.frevartype = 0;  // "Random": the shift is below q hundredths
  wave_srand(9);
  s = render(p);
  w = wraps(s.get(), 11000);
  for (size_t k = 1; k < w.size(); ++k) {
    EXPECT_GE(w[k] - w[k - 1], 26);
    EXPECT_LE(w[k] - w[k - 1], 42);
  }
}

TEST(Render, SameSeedSameSound) {
  s_wave_parameter p = default_record();
  p.basewave = 2;
  p.filter = 8;
  p.deformtype = 2;
  p.deformlevel = 30;
  p.deformspeed = 4;
  wave_srand(10);
  SamplePtr a = render(p);
  wave_srand(10);
  SamplePtr b = render(p);
  wave_srand(11);
  SamplePtr c = render(p);
  EXPECT_EQ(values(a.get()), values(b.get()));
  EXPECT_NE(values(a.get()), values(c.get()));
}

// ---------------------------------------------------------------------------
// Cases where the formulas would divide by zero or not fit.

TEST(RenderEdges, AmplitudeRandomAtOneHundredPercentIsFullGain) {
  s_wave_parameter p = default_record();
  SamplePtr plain = render(p);
  for (int busting : {0, -1}) {
    p.ampvartype = 1;
    p.ampvarprop = 100;
    p.ampvarzline = static_cast<int8_t>(busting);
    SamplePtr s = render(p);
    EXPECT_EQ(values(s.get()), values(plain.get())) << busting;
  }
}

TEST(RenderEdges, RandomCutOfUnitZeroIsOneSample) {
  SamplePtr s = render(cut_record(10, 0, 5));
  // G = 1100: one silent sample every 1100, the first 549 samples in.
  std::vector<std::pair<int, int>> expected;
  for (int k = 0; k < 10; ++k) expected.push_back({549 + 1100 * k, 549 + 1100 * k});
  EXPECT_EQ(silent_ranges(s.get()), expected);
}

TEST(RenderEdges, CrevaceWithOneCut) {
  // One cut: its length is U, and the second cut, which would divide by
  // zero, takes U too; it only shows when the gap is at most 2 samples.
  SamplePtr s = render(cut_record(1, 100, 4));
  EXPECT_EQ(silent_ranges(s.get()), (std::vector<std::pair<int, int>>{{5449, 5548}}));
  s_wave_parameter p = cut_record(1, 5000, 4);
  p.length = 5002;  // G = 2: the cut starts at once, one sample sounds
  s = render(p);
  EXPECT_EQ(silent_ranges(s.get()), (std::vector<std::pair<int, int>>{{0, 4999}, {5001, 5001}}));
}

TEST(RenderEdges, CutsThatDoNotFitSilenceTheWholeSound) {
  struct {
    int frequency, length, n, unit, type;
  } cases[] = {
      {11025, 11000, 1, 5000, 0},   // U x n = 5000: fits, for contrast below
      {11025, 11000, 3, 5000, 0},   // 15000 > 11000
      {11025, 11000, 11, 1000, 1},  // 11000: exactly full, no gap left
      {11025, 11000, 12, 1000, 5}, {44100, 441000, 10000, 5000, 3},
  };
  for (const auto &c : cases) {
    s_wave_parameter p = cut_record(c.n, c.unit, c.type);
    p.frequency = static_cast<uint16_t>(c.frequency);
    p.length = static_cast<uint32_t>(c.length);
    SamplePtr s = render(p);
    const std::vector<std::pair<int, int>> silent = silent_ranges(s.get());
    const bool fits = static_cast<long>(c.n) * c.unit * (c.frequency / 11025) < c.length;
    if (fits) {
      EXPECT_EQ(silent.size(), 1u);
    } else {
      EXPECT_EQ(silent, (std::vector<std::pair<int, int>>{{0, c.length - 1}}))
          << c.n << " x " << c.unit;
    }
  }
}

TEST(RenderEdges, DamagedRecordsRenderAsTheirValidatedCopy) {
  using Damage = void (*)(s_wave_parameter *);
  const Damage damages[] = {
      [](s_wave_parameter *p) { p->length = 0xFFFFFFFFu; },
      [](s_wave_parameter *p) { p->frequency = 44100, p->length = 500000; },
      [](s_wave_parameter *p) { p->length = 0; },
      [](s_wave_parameter *p) { p->frequency = 0; },
      [](s_wave_parameter *p) { p->bitrate = 12, p->stereo = 1; },
      [](s_wave_parameter *p) { p->deformspeed = 0, p->deformlevel = 50; },
      [](s_wave_parameter *p) { p->deformlevel = -100, p->deformspeed = 2, p->deformtype = 9; },
      [](s_wave_parameter *p) { p->basewave = 200, p->function = 99, p->filter = 255; },
      [](s_wave_parameter *p) { p->wcutfreq = 65535, p->wcutlength = 65535, p->wavecuttype = 200; },
      [](s_wave_parameter *p) { p->zlinelevel = -128, p->zlinetype = 0; },
      [](s_wave_parameter *p) { p->zlinelevel = 127, p->zlinetype = 1; },
      [](s_wave_parameter *p) { p->ampvarprop = 127, p->ampvartype = 1; },
      [](s_wave_parameter *p) { p->ampvarprop = -128, p->ampvartype = 3; },
      [](s_wave_parameter *p) { p->frevarprop = -128, p->frevartype = 0; },
      [](s_wave_parameter *p) { p->frevarprop = 127, p->frevartype = 1; },
      [](s_wave_parameter *p) {
        for (auto &pt : p->pitch.point) pt.x = -300, pt.y = 32767;
      },
      [](s_wave_parameter *p) {
        for (auto &pt : p->envelope.point) pt.x = 32767, pt.y = -32768;
      },
      [](s_wave_parameter *p) {
        p->pitch.varfreq = 32767, p->pitch.varprop = 32767, p->pitch.varvartype = 1;
      },
      [](s_wave_parameter *p) {
        p->pitch.varfreq = 1, p->pitch.varprop = 100, p->pitch.varvartype = 4;
        p->pitch.vartype = 2;
        for (auto &pt : p->pitch.point) pt.y = 200;
      },
      [](s_wave_parameter *p) {
        p->envelope.varfreq = -5, p->envelope.varprop = 20, p->envelope.vartype = 77;
        p->pitch.pointformtype = 9;
      },
  };
  int n = 0;
  for (Damage damage : damages) {
    s_wave_parameter p = default_record();
    damage(&p);
    s_wave_parameter valid = p;
    validate_wave_parameter(&valid);
    wave_srand(1);
    SamplePtr s = render(p);
    ASSERT_TRUE(s) << "case " << n;
    EXPECT_EQ(s->bits, valid.bitrate) << "case " << n;
    EXPECT_EQ(s->freq, valid.frequency) << "case " << n;
    EXPECT_EQ(s->len, valid.length) << "case " << n;
    wave_srand(1);
    SamplePtr v = render(valid);
    EXPECT_EQ(values(s.get()), values(v.get())) << "case " << n;
    ++n;
  }
}

TEST(RenderEdges, BackwardsPhaseFromANegativePitch) {
  // "Increment" at one cycle per second: depths 100 %, then 200 %, which turns
  // a 1010 Hz pitch to -1010 Hz.
  s_wave_parameter p = default_record();
  p.bitrate = 16;
  for (auto &pt : p.pitch.point) pt.y = 200;
  p.pitch.varfreq = 1;
  p.pitch.varprop = 100;
  p.pitch.vartype = 1;
  p.pitch.varvartype = 1;
  p.length = 22050;
  SamplePtr s = render(p);
  ASSERT_TRUE(s);
  // Half cycles of 5513 samples: the second cycle starts at 11026.
  EXPECT_EQ(wcontain[11026].hz, -1010);
  int loud = 0;
  for (int i = 11026; i < 16000; ++i) loud += std::abs(value_at(s.get(), i)) > 16000;
  EXPECT_GT(loud, 1000);  // the tone goes on, backwards
}

}  // namespace
