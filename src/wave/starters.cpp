// The sound starters. Each category fixes the shape of a sound (length range,
// envelope, pitch movement, kind of wave) and draws the details from the
// program's random generator, so every call gives a new variation of the
// same character. Randomize and Mutate check a render of what they made and
// draw again when it is silent or mostly clipped.
#include "starters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

const char *const STARTER_NAMES[STARTER_KINDS] = {"pickup", "laser", "explosion", "powerup",
                                                  "hit",    "jump",  "blip",      "random"};
const char *const STARTER_CAPTIONS[STARTER_KINDS] = {"Pickup/Coin", "Laser/Shoot", "Explosion",
                                                     "Powerup",     "Hit/Hurt",    "Jump",
                                                     "Blip/Select", "Randomize"};

int starter_kind_by_name(const char *name) {
  if (!name) return -1;
  for (int k = 0; k < STARTER_KINDS; ++k)
    if (std::strcmp(name, STARTER_NAMES[k]) == 0) return k;
  return -1;
}

namespace {

const int GLIDE_X[8] = {0, 14, 28, 43, 57, 71, 85, 100};  // percent

// lo..hi inclusive; spans up to 32768 values.
int draw(int lo, int hi) {
  return hi <= lo ? lo : lo + wave_rand() % (hi - lo + 1);
}
double draw_real(double lo, double hi) {
  return lo + (hi - lo) * (wave_rand() / dblmaxval);
}
bool chance(int percent) {
  return wave_rand() % 100 < percent;
}
int clamp_int(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

// Pitch y of a frequency: 5 y + 10 Hz, y 0..200.
int pitch_y(double hz) {
  return clamp_int(static_cast<int>(std::lround((hz - 10) / 5)), 0, 200);
}

// The default record at the bit depth and frequency asked for, `seconds` long.
void begin(s_wave_parameter *p, int bitrate, int frequency, double seconds) {
  reset_wave_parameter(p);
  p->filler[0] = p->filler[1] = 0;
  p->envelope.filler = p->pitch.filler = 0;
  p->bitrate = static_cast<int8_t>(bitrate);
  p->frequency = static_cast<uint16_t>(frequency);
  validate_wave_parameter(p);  // settles the frequency the length is counted in
  p->length = static_cast<uint32_t>(std::lround(seconds * p->frequency));
  validate_wave_parameter(p);
}

// Attack from 0 (or none), a level hold, then a decay to 0 at the end,
// shaped by (1 - t)^curve over the five remaining points.
void shape_envelope(s_curve_parameter *c, int attack, int hold_end, int peak, double curve) {
  attack = clamp_int(attack, 0, 20);
  hold_end = clamp_int(hold_end, attack, 90);
  c->pointformtype = 0;
  c->point[0] = {0, static_cast<int16_t>(attack == 0 ? peak : 0)};
  c->point[1] = {static_cast<int16_t>(attack), static_cast<int16_t>(peak)};
  c->point[2] = {static_cast<int16_t>(hold_end), static_cast<int16_t>(peak)};
  for (int j = 1; j <= 5; ++j) {
    const double t = j / 5.0;
    const int x = hold_end + static_cast<int>((100 - hold_end) * t);
    const int y = static_cast<int>(peak * std::pow(1 - t, curve));
    c->point[2 + j] = {static_cast<int16_t>(j == 5 ? 100 : x), static_cast<int16_t>(y)};
  }
}

// A glide from one frequency to another: the share of the way still to go
// at time t is (1 - t)^curve, so a curve above 1 moves fast at first.
void shape_glide(s_curve_parameter *c, double from_hz, double to_hz, double curve) {
  c->pointformtype = 0;
  for (int i = 0; i < 8; ++i) {
    const double t = GLIDE_X[i] / 100.0;
    const double hz = to_hz + (from_hz - to_hz) * std::pow(1 - t, curve);
    c->point[i] = {static_cast<int16_t>(GLIDE_X[i]), static_cast<int16_t>(pitch_y(hz))};
  }
}

// Held notes ("Platform"): note i sounds from point i to point i + 1.
void shape_steps(s_curve_parameter *c, const int x[8], const double hz[8]) {
  c->pointformtype = 1;
  for (int i = 0; i < 8; ++i)
    c->point[i] = {static_cast<int16_t>(x[i]), static_cast<int16_t>(pitch_y(hz[i]))};
}

// A periodic dip of the curve by `depth` percent, `rate` times a second.
void add_variation(s_curve_parameter *c, int rate, int depth, int type) {
  c->varfreq = static_cast<int16_t>(rate);
  c->varprop = static_cast<int16_t>(depth);
  c->vartype = static_cast<uint8_t>(type);
  c->varvartype = 0;
}

// Tonal waves: base wave, function and filter rows. Every one is symmetric
// around zero, so its zero crossings follow the pitch.
struct s_tone {
  uint8_t basewave, function, filter;
};
const s_tone SINE = {0, 0, 0};
const s_tone TRIANGLE = {0, 4, 7};       // arc sine of a sine, halved
const s_tone TRAPEZOID = {0, 4, 0};      // arc sine of a sine, clipped at full scale
const s_tone ROUND_SQUARE = {0, 18, 0};  // cubic root of a sine
const s_tone SQUARE = {0, 9, 6};         // a sine scaled by 4, amplified x2, clipped
const s_tone SAWTOOTH = {1, 0, 0};
const s_tone LOUD_SAWTOOTH = {1, 0, 6};  // amplified x2, clipped
const s_tone DOUBLE_SQUARE = {6, 0, 9};  // tangent with "Border": two square-like cycles a period

const s_tone BRIGHT_TONES[] = {SQUARE, SAWTOOTH, LOUD_SAWTOOTH};
const s_tone ANY_TONES[] = {SINE,   TRIANGLE, TRAPEZOID,     ROUND_SQUARE,
                            SQUARE, SAWTOOTH, LOUD_SAWTOOTH, DOUBLE_SQUARE};

template <size_t N>
void set_tone(s_wave_parameter *p, const s_tone (&tones)[N]) {
  const s_tone &t = tones[draw(0, static_cast<int>(N) - 1)];
  p->basewave = t.basewave;
  p->function = t.function;
  p->filter = t.filter;
}

// Sample-and-hold noise: no wave, a zero line that jumps to a new random
// level once a period, so the pitch curve sets how fast the noise moves.
void set_noise(s_wave_parameter *p, int level) {
  p->basewave = 5;  // "-- Empty --"
  p->function = 0;
  p->filter = 0;
  p->zlinelevel = static_cast<int8_t>(level);
  p->zlinetype = 0;  // "Random"
}

void make_pickup(s_wave_parameter *p) {
  const int step = draw(12, 40);  // percent: where the second note starts
  double low = draw_real(400, 700);
  const double ratio = draw_real(1.25, 1.6);
  if (low * ratio > 1000) low = 1000 / ratio;
  const int x[8] = {0, step, step + 1, step + 2, step + 3, step + 4, step + 5, 100};
  const double hz[8] = {low,         low * ratio, low * ratio, low * ratio,
                        low * ratio, low * ratio, low * ratio, low * ratio};
  shape_steps(&p->pitch, x, hz);
  set_tone(p, BRIGHT_TONES);
  shape_envelope(&p->envelope, draw(0, 1), step + draw(10, 30), draw(38, 46), draw_real(1.0, 2.0));
}

void make_laser(s_wave_parameter *p) {
  const double start = draw_real(600, 1010);
  const double end = std::fmax(60, start / draw_real(3, 8));
  shape_glide(&p->pitch, start, end, draw_real(2.5, 4));
  if (chance(30)) add_variation(&p->pitch, draw(15, 35), draw(5, 15), 0);
  set_tone(p, ANY_TONES);
  shape_envelope(&p->envelope, 0, draw(0, 20), draw(38, 46), draw_real(1.0, 2.0));
}

void make_explosion(s_wave_parameter *p) {
  if (chance(75)) {
    set_noise(p, draw(85, 100));
  } else {
    // Hiss over the rumble: white noise at half level on the moving zero line.
    set_noise(p, draw(50, 70));
    p->basewave = 2;  // "Random"
    p->filter = 7;    // "De-Amplify /2"
  }
  if (chance(40)) {
    p->frevarprop = static_cast<int8_t>(draw(5, 40));  // irregular holds
    p->frevartype = 0;
  }
  const double start = draw_real(300, 900);
  shape_glide(&p->pitch, start, start / draw_real(3, 6), draw_real(1.0, 2.0));
  shape_envelope(&p->envelope, 0, draw(0, 10), draw(44, 50), draw_real(1.5, 3.0));
  if (chance(30)) add_variation(&p->envelope, draw(8, 20), draw(10, 30), 0);
}

void make_powerup(s_wave_parameter *p) {
  const double start = draw_real(150, 350);
  const double end = std::fmin(1010, start * draw_real(1.8, 3));
  if (chance(50)) {
    shape_glide(&p->pitch, start, end, draw_real(0.8, 1.6));
  } else {
    // A rising staircase, as an arpeggio.
    int x[8];
    double hz[8];
    for (int i = 0; i < 8; ++i) {
      x[i] = i == 7 ? 100 : i * draw(11, 13);
      hz[i] = start + (end - start) * i / 6.0;
    }
    shape_steps(&p->pitch, x, hz);
  }
  if (chance(50)) add_variation(&p->pitch, draw(10, 25), draw(8, 20), draw(0, 1));
  set_tone(p, ANY_TONES);
  shape_envelope(&p->envelope, draw(0, 5), draw(60, 85), draw(38, 46), draw_real(1.0, 2.0));
}

void make_hit(s_wave_parameter *p) {
  if (chance(60)) {
    set_noise(p, draw(80, 100));
    const double start = draw_real(700, 1010);
    shape_glide(&p->pitch, start, start / draw_real(3, 5), draw_real(1.5, 2.5));
  } else {
    set_tone(p, BRIGHT_TONES);
    if (chance(50)) {
      p->ampvartype = 1;  // a random gain every period: rough
      p->ampvarprop = static_cast<int8_t>(draw(40, 70));
    }
    const double start = draw_real(300, 600);
    shape_glide(&p->pitch, start, start / draw_real(2, 3), draw_real(1.0, 2.5));
  }
  shape_envelope(&p->envelope, 0, draw(0, 10), draw(40, 48), draw_real(0.8, 1.5));
}

void make_jump(s_wave_parameter *p) {
  const double start = draw_real(150, 350);
  shape_glide(&p->pitch, start, std::fmin(1010, start * draw_real(1.8, 3)), draw_real(1.2, 2.5));
  set_tone(p, ANY_TONES);
  shape_envelope(&p->envelope, draw(0, 3), draw(20, 50), draw(38, 46), draw_real(1.0, 2.0));
}

void make_blip(s_wave_parameter *p) {
  const double hz = draw_real(300, 1000);
  shape_glide(&p->pitch, hz, hz, 1);
  set_tone(p, ANY_TONES);
  shape_envelope(&p->envelope, draw(0, 2), draw(30, 60), draw(38, 46), draw_real(1.0, 2.0));
}

// Eight random points: x rising from 0 to 100, y anywhere in lo..hi.
void random_points(s_curve_parameter *c, int lo, int hi) {
  int x[8] = {0, 0, 0, 0, 0, 0, 0, 100};
  for (int i = 1; i < 7; ++i) x[i] = draw(0, 99);
  for (int i = 1; i < 7; ++i)  // a few values: a plain insertion sort
    for (int j = i; j > 1 && x[j] < x[j - 1]; --j) std::swap(x[j], x[j - 1]);
  for (int i = 0; i < 8; ++i)
    c->point[i] = {static_cast<int16_t>(x[i]), static_cast<int16_t>(draw(lo, hi))};
  c->pointformtype = static_cast<uint8_t>(chance(60) ? 0 : draw(1, 3));
  if (chance(30)) {
    c->varfreq = static_cast<int16_t>(draw(1, 40));
    c->varprop = static_cast<int16_t>(draw(5, 60));
    c->vartype = static_cast<uint8_t>(draw(0, 3));
    c->varvartype = static_cast<uint8_t>(draw(0, 5));
  }
}

void make_any(s_wave_parameter *p) {
  p->length = static_cast<uint32_t>(draw_real(0.1, 2.5) * p->frequency);
  p->basewave = static_cast<uint8_t>(draw(0, 22));
  p->function = static_cast<uint8_t>(chance(50) ? 0 : draw(1, 22));
  p->filter = static_cast<uint8_t>(chance(50) ? 0 : draw(1, 9));
  if (chance(30)) {
    p->deformlevel = static_cast<int8_t>(draw(1, 60));
    p->deformspeed = DEFORMSPEED[draw(1, 5)];
    p->deformtype = static_cast<uint8_t>(draw(0, 2));
  }
  if (chance(20)) {
    // A few cuts that leave most of the sound.
    const int seconds_11k = static_cast<int>(p->length * 11025 / p->frequency);
    p->wcutfreq = static_cast<uint16_t>(draw(1, 30));
    p->wcutlength = static_cast<uint16_t>(draw(1, seconds_11k / (3 * p->wcutfreq) + 1));
    p->wavecuttype = static_cast<uint8_t>(draw(0, 5));
  }
  if (chance(30)) {
    p->ampvartype = static_cast<uint8_t>(draw(1, 4));
    p->ampvarprop = static_cast<int8_t>(draw(0, 100));
    p->ampvarzline = static_cast<int8_t>(chance(30) ? -1 : 0);
  }
  if (chance(25)) {
    p->frevarprop = static_cast<int8_t>(draw(1, 60));
    p->frevartype = static_cast<int8_t>(draw(0, 2));
  }
  if (chance(20)) {
    p->zlinelevel = static_cast<int8_t>(draw(1, 100));
    p->zlinetype = static_cast<int8_t>(draw(0, 2));
  }
  random_points(&p->envelope, chance(85) ? 0 : -50, 50);
  random_points(&p->pitch, 0, 200);
  validate_wave_parameter(p);
}

// Loud enough to be heard, and not flattened against full scale.
bool sounds_well(const s_wave_parameter &p) {
  s_sound_levels levels;
  if (!measure_sound(p, &levels)) return true;  // no memory to check: take it
  return levels.peak >= 0.15 && levels.rms >= 0.04 && levels.clipped <= 0.25;
}

void make_random(s_wave_parameter *p) {
  const s_wave_parameter blank = *p;
  for (int attempt = 0; attempt < 200; ++attempt) {
    *p = blank;
    make_any(p);
    if (sounds_well(*p)) return;
  }
  // Nothing heard after many draws: a sine under the random curves, which
  // always sounds.
  p->basewave = p->function = p->filter = 0;
  p->deformlevel = 0;
  p->wcutfreq = 0;
  p->ampvartype = 0;
  p->frevarprop = 0;
  p->zlinelevel = 0;
  shape_envelope(&p->envelope, draw(0, 10), draw(10, 60), draw(30, 46), 1.5);
  p->envelope.varfreq = 0;
}

// ---------------------------------------------------------------------------
// Mutation.

int16_t nudge16(int16_t v, int lo, int hi, int min_step, int max_step) {
  const int step = draw(min_step, max_step);
  return static_cast<int16_t>(clamp_int(v + (chance(50) ? step : -step), lo, hi));
}

void nudge_point_x(s_curve_parameter *c) {
  const int i = draw(1, 6);
  const int lo = c->point[i - 1].x, hi = std::min<int>(c->point[i + 1].x, 93 + i);
  c->point[i].x = nudge16(c->point[i].x, lo, hi, 1, 4);
}

// Scales a non-zero amount by 0.8..1.25 (at least one unit of change).
template <typename T>
bool nudge_amount(T *v, int lo, int hi) {
  if (*v == 0) return false;
  const int step = std::max(1, static_cast<int>(std::abs(*v) * draw_real(0.05, 0.25)));
  *v = static_cast<T>(clamp_int(*v + (chance(50) ? step : -step), lo, hi));
  return true;
}

// Another row of a list of `rows`, for a feature that is in use.
template <typename T>
bool other_row(T *v, int rows, int first) {
  const int next = draw(first, rows - 2);
  *v = static_cast<T>(next >= *v ? next + 1 : next);
  if (*v >= rows) *v = static_cast<T>(first);
  return true;
}

bool change_amount(s_wave_parameter *p) {
  switch (draw(0, 7)) {
    case 0:
      return nudge_amount(&p->deformlevel, 1, 100);
    case 1:
      return p->ampvartype != 0 && nudge_amount(&p->ampvarprop, 0, 100);
    case 2:
      return nudge_amount(&p->frevarprop, 1, 127);
    case 3:
      return nudge_amount(&p->zlinelevel, 1, 100);
    case 4:
      return p->envelope.varprop != 0 && nudge_amount(&p->envelope.varfreq, 1, 100);
    case 5:
      return p->envelope.varfreq != 0 && nudge_amount(&p->envelope.varprop, 1, 100);
    case 6:
      return p->pitch.varprop != 0 && nudge_amount(&p->pitch.varfreq, 1, 100);
    default:
      return p->pitch.varfreq != 0 && nudge_amount(&p->pitch.varprop, 1, 100);
  }
}

bool change_row(s_wave_parameter *p) {
  switch (draw(0, 5)) {
    case 0:
      return p->deformlevel != 0 && other_row(&p->deformtype, 3, 0);
    case 1:
      return p->ampvartype != 0 && other_row(&p->ampvartype, 5, 1);
    case 2:
      return p->frevarprop != 0 && other_row(&p->frevartype, 3, 0);
    case 3:
      return p->zlinelevel != 0 && other_row(&p->zlinetype, 3, 0);
    case 4:
      return p->envelope.varfreq != 0 && other_row(&p->envelope.vartype, 4, 0);
    default:
      return p->pitch.varfreq != 0 && other_row(&p->pitch.vartype, 4, 0);
  }
}

// One change; the length and the transposition at most once a mutation
// (`scaled`), so that they do not add up.
void change_once(s_wave_parameter *p, bool *scaled) {
  int roll = draw(0, 99);
  if (roll < 10 && change_row(p)) return;
  if (roll < 30 && change_amount(p)) return;
  if (roll < 30) roll = 55 + roll % 45;  // no such feature in use: a point instead
  if (roll < 55) {
    if (*scaled) roll = 55 + roll % 10;
    *scaled = true;
  }
  if (roll < 45) {
    const double factor = draw_real(0.88, 1.14);
    double length = p->length * factor;
    if (std::fabs(factor - 1) < 0.04) length = p->length * (factor < 1 ? 0.96 : 1.04);
    p->length = static_cast<uint32_t>(
        clamp_int(static_cast<int>(length), p->frequency / 10, 10 * p->frequency));
    return;
  }
  if (roll < 55) {
    // All pitch points by one factor: the same melody, transposed.
    const double factor = draw(0, 1) ? draw_real(1.04, 1.14) : draw_real(0.88, 0.96);
    for (s_curve_point &pt : p->pitch.point)
      pt.y = static_cast<int16_t>(pitch_y((5 * pt.y + 10) * factor));
    return;
  }
  if (roll < 65) {
    nudge_point_x(chance(50) ? &p->envelope : &p->pitch);
    return;
  }
  if (roll < 82) {
    s_curve_point &pt = p->pitch.point[draw(0, 7)];
    pt.y = nudge16(pt.y, 0, 200, 3, 12);
    return;
  }
  s_curve_point &pt = p->envelope.point[draw(0, 7)];
  pt.y = nudge16(pt.y, -50, 50, 2, 6);
}

}  // namespace

void seed_starters(unsigned int seed) {
  uint32_t h = seed;  // a 32-bit avalanche mix: every input bit moves about half the output bits
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  wave_srand(h);
}

void make_starter(starter_kind kind, int bitrate, int frequency, s_wave_parameter *p) {
  static const double SECONDS[STARTER_KINDS][2] = {{0.12, 0.5}, {0.12, 0.45}, {0.5, 1.8},
                                                   {0.35, 1.0}, {0.15, 0.35}, {0.18, 0.5},
                                                   {0.1, 0.22}, {0.1, 0.1}};
  const int k = kind >= 0 && kind < STARTER_KINDS ? kind : STARTER_RANDOM;
  begin(p, bitrate, frequency, draw_real(SECONDS[k][0], SECONDS[k][1]));
  switch (k) {
    case STARTER_PICKUP:
      make_pickup(p);
      break;
    case STARTER_LASER:
      make_laser(p);
      break;
    case STARTER_EXPLOSION:
      make_explosion(p);
      break;
    case STARTER_POWERUP:
      make_powerup(p);
      break;
    case STARTER_HIT:
      make_hit(p);
      break;
    case STARTER_JUMP:
      make_jump(p);
      break;
    case STARTER_BLIP:
      make_blip(p);
      break;
    default:
      make_random(p);
      break;
  }
}

void mutate_record(const s_wave_parameter &source, s_wave_parameter *p) {
  s_wave_parameter base = source;
  validate_wave_parameter(&base);
  s_sound_levels before = {0, 0, 0};
  measure_sound(base, &before);
  s_wave_parameter candidate = base;
  for (int attempt = 0; attempt < 50; ++attempt) {
    candidate = base;
    const int changes = draw(1, 3);
    bool scaled = false;
    for (int c = 0; c < changes; ++c) change_once(&candidate, &scaled);
    validate_wave_parameter(&candidate);
    if (std::memcmp(&candidate, &base, sizeof base) == 0) continue;
    s_sound_levels after;
    if (!measure_sound(candidate, &after)) break;  // no memory to check: take it
    if (after.rms >= 0.5 * before.rms && after.peak >= 0.5 * before.peak) break;
  }
  *p = candidate;
}
