// The sound starters, judged by ear-free measurement of what they render:
// length, peak and RMS levels, pitch by zero crossings over 20 ms windows,
// noisiness by autocorrelation and brightness by the slope of the wave, for
// every category over many seeds; validity, settings kept, determinism and
// the mutation's closeness to its source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "starters.h"
#include "wave_test_support.h"

namespace {

const int SEEDS = 100;

// What one rendered sound measures.
struct s_measure {
  double seconds = 0;
  double peak = 0;     // fraction of full scale
  double rms = 0;      // around the mean, fraction of full scale
  double clipped = 0;  // share of samples at 99 % of full scale or more
  // RMS of every 20 ms window; and of the sounding ones (a tenth of the
  // loudest or more), in order, the frequency from the mean distance between
  // upward zero crossings (where there are three or more).
  std::vector<double> window_rms, hz;
  // Zero crossings of each sounding window, in order (noise has no period,
  // but its crossings follow how fast it moves).
  std::vector<int> crossings;
  double periodicity = 0;  // highest autocorrelation past the first dip, loudest part
  double brightness = 0;   // slope of the wave against a sine of the same pitch
};

double median(std::vector<double> v) {
  v.erase(std::remove(v.begin(), v.end(), 0.0), v.end());
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Median pitch of the sounding windows within [from, to) of them (0..1).
double pitch_between(const s_measure &m, double from, double to) {
  const size_t n = m.hz.size();
  const size_t lo = std::min(n, static_cast<size_t>(from * n));
  const size_t hi = std::min(n, std::max(lo + 1, static_cast<size_t>(to * n)));
  std::vector<double> part(m.hz.begin() + lo, m.hz.begin() + hi);
  return median(part);
}

double periodicity(std::vector<double> x, size_t start, size_t count, int max_lag) {
  double mean = 0;  // a slow drift of the noise is no period
  for (size_t i = start; i < start + count; ++i) mean += x[i] / count;
  for (size_t i = start; i < start + count; ++i) x[i] -= mean;
  std::vector<double> r(max_lag + 1, 0.0);
  for (int lag = 1; lag <= max_lag; ++lag) {
    double xy = 0, xx = 0, yy = 0;
    for (size_t i = start; i + lag < start + count; ++i) {
      xy += x[i] * x[i + lag];
      xx += x[i] * x[i];
      yy += x[i + lag] * x[i + lag];
    }
    r[lag] = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
  }
  // Past the first fall below 0.3: a tone comes back to nearly 1 at its
  // period; noise, which only resembles itself over its shortest moves, does not.
  int lag = 1;
  while (lag <= max_lag && r[lag] >= 0.3) ++lag;
  double best = lag > max_lag ? 1.0 : -1.0;
  for (; lag <= max_lag; ++lag) best = std::max(best, r[lag]);
  return best;
}

s_measure measure(const s_wave_parameter &p, bool noise_analysis) {
  SamplePtr s = render(p);
  s_measure m;
  if (!s) return m;
  const int n = sample_length(s.get());
  const int rate = s->freq;
  const double full = s->bits == 8 ? 127.0 : 32767.0;
  std::vector<double> x(n);
  double sum = 0, squares = 0, slope = 0;
  int clipped = 0;
  for (int i = 0; i < n; ++i) {
    x[i] = value_at(s.get(), i) / full;
    m.peak = std::max(m.peak, std::fabs(x[i]));
    if (std::fabs(x[i]) >= 0.99) ++clipped;
    sum += x[i];
    squares += x[i] * x[i];
    if (i > 0) slope += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
  }
  m.seconds = static_cast<double>(n) / rate;
  m.rms = std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
  m.clipped = static_cast<double>(clipped) / n;

  const int window = rate / 50;
  double loudest = 0;
  size_t loudest_at = 0;
  std::vector<double> window_hz;
  std::vector<int> window_crossings;
  for (int a = 0; a + window <= n; a += window) {
    double w2 = 0;
    std::vector<int> ups;
    int crossed = 0;
    for (int i = a; i < a + window; ++i) {
      w2 += x[i] * x[i];
      if (i > 0 && x[i - 1] < 0 && x[i] >= 0) ups.push_back(i);
      if (i > 0 && (x[i - 1] < 0) != (x[i] < 0)) ++crossed;
    }
    window_crossings.push_back(crossed);
    const double w = std::sqrt(w2 / window);
    if (w > loudest) loudest = w, loudest_at = a;
    m.window_rms.push_back(w);
    window_hz.push_back(ups.size() >= 3 ? (ups.size() - 1.0) * rate / (ups.back() - ups.front())
                                        : 0);
  }
  for (size_t k = 0; k < window_hz.size(); ++k) {
    if (m.window_rms[k] < 0.1 * loudest) continue;
    m.crossings.push_back(window_crossings[k]);
    if (window_hz[k] > 0) m.hz.push_back(window_hz[k]);
  }

  const double hz = median(m.hz);
  if (hz > 0 && m.rms > 0)
    m.brightness = std::sqrt(slope / n) / m.rms / (2 * std::sin(M_PI * hz / rate));
  if (noise_analysis) {
    const size_t count = std::min<size_t>(n, 4096);
    const size_t start = std::min(loudest_at, n - count);
    m.periodicity = periodicity(x, start, count, rate / 200);
  }
  return m;
}

s_wave_parameter starter(starter_kind kind, unsigned seed, int bits = 16, int rate = 44100) {
  seed_starters(seed);
  s_wave_parameter p;
  std::memset(&p, 0xAB, sizeof p);  // nothing of an earlier record may leak through
  make_starter(kind, bits, rate, &p);
  return p;
}

bool is_valid(const s_wave_parameter &p) {
  s_wave_parameter v = p;
  validate_wave_parameter(&v);
  return std::memcmp(&v, &p, sizeof p) == 0;
}

// Smallest and largest of a figure over the seeds, printed for the record.
struct s_range {
  double lo = 1e300, hi = -1e300;
  void add(double v) { lo = std::min(lo, v), hi = std::max(hi, v); }
};

// One sound's pitch movement: the zero crossings of the last quarter of its
// sounding windows over those of the first quarter; -1 when it cannot be told.
double movement(const s_measure &m) {
  const size_t n = m.crossings.size(), quarter = std::max<size_t>(1, n / 4);
  if (n < 2) return -1;
  double first = 0, last = 0;
  for (size_t k = 0; k < quarter; ++k) first += m.crossings[k], last += m.crossings[n - 1 - k];
  return first > 0 ? last / first : -1;
}

// The character of each category, checked for one measured sound; returns
// the reason it fails, empty when it has the character.
typedef std::string (*character_check)(const s_measure &m);

std::string within(double v, double lo, double hi, const char *what) {
  if (v >= lo && v <= hi) return "";
  return std::string(what) + " " + std::to_string(v) + " outside " + std::to_string(lo) + ".." +
         std::to_string(hi);
}

// One step up: between sounding windows the pitch changes by more than 10 %
// in one place only (one or two neighbouring windows), upwards, and by 20 %
// or more overall.
std::string pickup_character(const s_measure &m) {
  std::string e = within(m.seconds, 0.1, 0.6, "length");
  if (!e.empty()) return e;
  if (m.brightness < 1.5) return "not bright: " + std::to_string(m.brightness);
  const std::vector<double> &hz = m.hz;
  if (hz.size() < 2) return "pitch not measured";
  int groups = 0, last_jump = -10;
  for (size_t k = 1; k < hz.size(); ++k) {
    const double ratio = hz[k] / hz[k - 1];
    if (ratio < 1 / 1.1) return "the pitch falls between windows";
    if (ratio > 1.1) {
      if (static_cast<int>(k) - last_jump > 1) ++groups;
      last_jump = static_cast<int>(k);
    }
  }
  if (groups != 1) return "pitch steps: " + std::to_string(groups);
  if (hz.back() < 1.2 * hz.front()) return "step too small";
  return "";
}

std::string laser_character(const s_measure &m) {
  std::string e = within(m.seconds, 0.1, 0.6, "length");
  if (!e.empty()) return e;
  const double start = pitch_between(m, 0, 0.1), middle = pitch_between(m, 0.45, 0.55);
  const double end = pitch_between(m, 0.75, 1);
  if (!(start > 0 && middle > 0 && end > 0)) return "pitch not measured";
  if (middle > 0.6 * start) return "falls slowly: half-way at " + std::to_string(middle / start);
  if (end > 0.5 * start) return "falls too little";
  return "";
}

// Noise at its loudest, the loudest part in the first 15 %, and a decay that
// stays above a tenth of the top level for at least 40 % of the sound.
std::string explosion_character(const s_measure &m) {
  std::string e = within(m.seconds, 0.4, 2, "length");
  if (!e.empty()) return e;
  if (m.periodicity > 0.6) return "not noise: periodicity " + std::to_string(m.periodicity);
  const size_t n = m.window_rms.size();
  const size_t top =
      std::max_element(m.window_rms.begin(), m.window_rms.end()) - m.window_rms.begin();
  if (top > 0.15 * n) return "late peak";
  size_t last = top;
  for (size_t k = top; k < n; ++k)
    if (m.window_rms[k] >= 0.1 * m.window_rms[top]) last = k;
  if (last - top < 0.4 * n) return "short decay";
  if (m.window_rms[n - 1] > 0.5 * m.window_rms[top]) return "no decay";
  return "";
}

std::string powerup_character(const s_measure &m) {
  std::string e = within(m.seconds, 0.3, 1.2, "length");
  if (!e.empty()) return e;
  if (movement(m) < 1.3) return "does not rise: " + std::to_string(movement(m));
  return "";
}

std::string hit_character(const s_measure &m) {
  std::string e = within(m.seconds, 0.1, 0.4, "length");
  if (!e.empty()) return e;
  if (m.periodicity > 0.6 && m.brightness < 1.5) return "neither noisy nor harsh";
  const double move = movement(m);
  if (!(move >= 0 && move < 1 / 1.3)) return "does not fall: " + std::to_string(move);
  return "";
}

std::string jump_character(const s_measure &m) {
  std::string e = within(m.seconds, 0.15, 0.6, "length");
  if (!e.empty()) return e;
  if (movement(m) < 1.3) return "does not rise: " + std::to_string(movement(m));
  return "";
}

// Every sounding window within 5 % of the median pitch.
std::string blip_character(const s_measure &m) {
  std::string e = within(m.seconds, 0.1, 0.25, "length");
  if (!e.empty()) return e;
  const double mid = median(m.hz);
  if (mid <= 0) return "pitch not measured";
  for (double h : m.hz)
    if (h > 0 && std::fabs(h / mid - 1) > 0.05) return "unsteady: " + std::to_string(h / mid);
  return "";
}

std::string random_character(const s_measure &m) {
  if (m.clipped > 0.5) return "mostly clipped";
  return "";
}

struct s_category {
  starter_kind kind;
  character_check check;
  bool noise_analysis;
};
const s_category CATEGORIES[] = {
    {STARTER_PICKUP, pickup_character, false},
    {STARTER_LASER, laser_character, false},
    {STARTER_EXPLOSION, explosion_character, true},
    {STARTER_POWERUP, powerup_character, false},
    {STARTER_HIT, hit_character, true},
    {STARTER_JUMP, jump_character, false},
    {STARTER_BLIP, blip_character, false},
    {STARTER_RANDOM, random_character, false},
};

bool audible(const s_measure &m) {
  return m.peak >= 0.1 && m.rms >= 0.02;
}

}  // namespace

// Every category over 100 seeds at 16 bits, 44100 Hz: the character, and
// never silent. The ranges go to the test's output.
TEST(Starters, EveryCategoryHasItsCharacterOverManySeeds) {
  for (const s_category &c : CATEGORIES) {
    s_range length, peak, rms, move, periodic, bright, clipped;
    for (unsigned seed = 1; seed <= SEEDS; ++seed) {
      const s_wave_parameter p = starter(c.kind, seed);
      const s_measure m = measure(p, c.noise_analysis);
      const std::string failure = c.check(m);
      EXPECT_EQ(failure, "") << STARTER_NAMES[c.kind] << " seed " << seed;
      EXPECT_TRUE(audible(m)) << STARTER_NAMES[c.kind] << " seed " << seed << " peak " << m.peak
                              << " rms " << m.rms;
      length.add(m.seconds), peak.add(m.peak), rms.add(m.rms), bright.add(m.brightness);
      clipped.add(m.clipped);
      if (movement(m) >= 0) move.add(movement(m));
      if (c.noise_analysis) periodic.add(m.periodicity);
    }
    std::printf(
        "%-9s length %.3f..%.3f s  peak %.2f..%.2f  rms %.3f..%.3f  pitch last/first "
        "quarter %.2f..%.2f  brightness %.1f..%.1f",
        STARTER_NAMES[c.kind], length.lo, length.hi, peak.lo, peak.hi, rms.lo, rms.hi, move.lo,
        move.hi, bright.lo, bright.hi);
    std::printf("  clipped at most %.3f", clipped.hi);
    if (c.noise_analysis) std::printf("  periodicity %.2f..%.2f", periodic.lo, periodic.hi);
    std::printf("\n");
  }
}

// Randomize reaches across the model: base waves, functions, filters and
// every modifier show up over the seeds, and lengths spread.
TEST(Starters, RandomizeUsesTheWholeModel) {
  std::set<int> bases, functions, filters;
  int deform = 0, cuts = 0, ampvar = 0, frevar = 0, zline = 0, varied = 0;
  s_range length;
  for (unsigned seed = 1; seed <= SEEDS; ++seed) {
    const s_wave_parameter p = starter(STARTER_RANDOM, seed);
    bases.insert(p.basewave), functions.insert(p.function), filters.insert(p.filter);
    deform += p.deformlevel != 0 && p.deformspeed > 1;
    cuts += p.wcutfreq != 0;
    ampvar += p.ampvartype != 0;
    frevar += p.frevarprop != 0;
    zline += p.zlinelevel != 0;
    varied += p.envelope.varfreq != 0 || p.pitch.varfreq != 0;
    length.add(static_cast<double>(p.length) / p.frequency);
  }
  EXPECT_GE(bases.size(), 12u);
  EXPECT_GE(functions.size(), 12u);
  EXPECT_GE(filters.size(), 7u);
  for (int used : {deform, cuts, ampvar, frevar, zline, varied}) EXPECT_GE(used, 8);
  EXPECT_LT(length.lo, 0.5);
  EXPECT_GT(length.hi, 1.5);
}

// Valid as made, with the settings asked for, and not silent, at every
// bit depth and frequency; the same seed makes the same record, other seeds
// other records.
TEST(Starters, ValidKeepSettingsAndFollowTheSeed) {
  const int settings[][2] = {{8, 11025}, {16, 22050}};
  for (int kind = 0; kind < STARTER_KINDS; ++kind) {
    for (const auto &s : settings) {
      std::set<std::string> distinct;
      for (unsigned seed = 1; seed <= SEEDS; ++seed) {
        const s_wave_parameter p = starter(static_cast<starter_kind>(kind), seed, s[0], s[1]);
        SCOPED_TRACE(std::string(STARTER_NAMES[kind]) + " seed " + std::to_string(seed));
        EXPECT_TRUE(is_valid(p));
        EXPECT_EQ(std::string(p.signature, 4), "TNZ1");
        EXPECT_EQ(p.bitrate, s[0]);
        EXPECT_EQ(p.frequency, s[1]);
        EXPECT_TRUE(audible(measure(p, false)));
        const s_wave_parameter again = starter(static_cast<starter_kind>(kind), seed, s[0], s[1]);
        EXPECT_EQ(std::memcmp(&p, &again, sizeof p), 0);
        distinct.insert(std::string(reinterpret_cast<const char *>(&p), sizeof p));
      }
      EXPECT_EQ(distinct.size(), static_cast<size_t>(SEEDS)) << STARTER_NAMES[kind];
    }
  }
  // Settings out of range are validated, as any record's are.
  const s_wave_parameter odd = starter(STARTER_BLIP, 3, 12, 8000);
  EXPECT_EQ(odd.bitrate, 8);
  EXPECT_EQ(odd.frequency, 11025);
}

TEST(Starters, NamesAndCaptions) {
  const char *names[] = {"pickup", "laser", "explosion", "powerup",
                         "hit",    "jump",  "blip",      "random"};
  for (int k = 0; k < STARTER_KINDS; ++k) EXPECT_EQ(starter_kind_by_name(names[k]), k);
  EXPECT_EQ(starter_kind_by_name("Pickup"), -1);
  EXPECT_EQ(starter_kind_by_name(""), -1);
  EXPECT_EQ(starter_kind_by_name(nullptr), -1);
  EXPECT_STREQ(STARTER_CAPTIONS[STARTER_HIT], "Hit/Hurt");
  EXPECT_STREQ(STARTER_CAPTIONS[STARTER_RANDOM], "Randomize");
}

// A mutation of every category's sounds and of the default sound: valid,
// settings and fillers kept, different, audible, and close to its source:
// the same length within 15 %, few fields changed, and for nearly all the
// pitch within a quarter and the level within half of the source's.
TEST(Starters, MutationStaysCloseToItsSource) {
  int close_pitch = 0, close_level = 0, total = 0, pitched = 0;
  s_range length_ratio, pitch_ratio, rms_ratio;
  for (int kind = 0; kind <= STARTER_KINDS; ++kind) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
      s_wave_parameter source =
          kind < STARTER_KINDS ? starter(static_cast<starter_kind>(kind), seed) : default_record();
      source.filler[0] = 7, source.filler[1] = 9, source.envelope.filler = 5;
      s_wave_parameter p;
      seed_starters(1000 + seed);
      mutate_record(source, &p);
      SCOPED_TRACE("kind " + std::to_string(kind) + " seed " + std::to_string(seed));
      EXPECT_TRUE(is_valid(p));
      EXPECT_NE(std::memcmp(&p, &source, sizeof p), 0);
      EXPECT_EQ(p.bitrate, source.bitrate);
      EXPECT_EQ(p.frequency, source.frequency);
      EXPECT_EQ(p.filler[0], 7);
      EXPECT_EQ(p.filler[1], 9);
      EXPECT_EQ(p.envelope.filler, 5);
      int fields = 0;  // waveform bytes and curve values that differ
      const uint8_t *a = reinterpret_cast<const uint8_t *>(&source),
                    *b = reinterpret_cast<const uint8_t *>(&p);
      for (size_t i = 8; i < 30; ++i) fields += a[i] != b[i];
      for (int i = 0; i < 8; ++i)
        fields += (p.envelope.point[i].x != source.envelope.point[i].x) +
                  (p.envelope.point[i].y != source.envelope.point[i].y) +
                  (p.pitch.point[i].x != source.pitch.point[i].x);
      EXPECT_LE(fields, 6);
      const s_measure before = measure(source, false), after = measure(p, false);
      EXPECT_TRUE(audible(after));
      length_ratio.add(after.seconds / before.seconds);
      EXPECT_NEAR(after.seconds / before.seconds, 1, 0.15);
      if (median(after.hz) > 0 && median(before.hz) > 0) {  // noise may have no pitch
        const double pitch = median(after.hz) / median(before.hz);
        pitch_ratio.add(pitch);
        close_pitch += pitch > 0.75 && pitch < 1.33;
        ++pitched;
      }
      rms_ratio.add(after.rms / before.rms);
      close_level += after.rms > 0.5 * before.rms && after.rms < 2 * before.rms;
      ++total;
    }
  }
  EXPECT_GE(pitched, total / 2);
  EXPECT_GE(close_pitch, pitched * 9 / 10);
  EXPECT_GE(close_level, total * 9 / 10);
  std::printf(
      "mutation: length ratio %.2f..%.2f  median pitch ratio %.2f..%.2f (%d of %d within "
      "0.75..1.33)  rms ratio %.2f..%.2f (%d of %d within 0.5..2)\n",
      length_ratio.lo, length_ratio.hi, pitch_ratio.lo, pitch_ratio.hi, close_pitch, total,
      rms_ratio.lo, rms_ratio.hi, close_level, total);
}

// The same generator state mutates the same way; a silent source still gives
// a valid, different record.
TEST(Starters, MutationFollowsTheSeedAndTakesAnySource) {
  const s_wave_parameter source = starter(STARTER_LASER, 5);
  s_wave_parameter a, b, c;
  wave_srand(77), mutate_record(source, &a);
  wave_srand(77), mutate_record(source, &b);
  wave_srand(78), mutate_record(source, &c);
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  EXPECT_NE(std::memcmp(&a, &c, sizeof a), 0);

  s_wave_parameter silent = default_record();
  for (s_curve_point &pt : silent.envelope.point) pt.y = 0;
  wave_srand(1), mutate_record(silent, &a);
  EXPECT_TRUE(is_valid(a));
  EXPECT_NE(std::memcmp(&a, &silent, sizeof a), 0);

  s_wave_parameter damaged = default_record();
  damaged.bitrate = 3, damaged.frequency = 9, damaged.basewave = 99;
  wave_srand(1), mutate_record(damaged, &a);
  EXPECT_TRUE(is_valid(a));
  EXPECT_EQ(a.bitrate, 8);
  EXPECT_EQ(a.frequency, 11025);
}
