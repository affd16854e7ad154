/* The sound starters. Each category fixes the shape of a sound (length range,
 * envelope, pitch movement, kind of wave) and draws the details from the
 * generator, so every call gives a new variation of the same character.
 * Randomize and Mutate check a render of what they made and draw again when
 * it is silent or mostly clipped. */
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "internal.h"

static const char *const STARTER_NAMES[TNZ_STARTER_KINDS] = {
    "pickup", "laser", "explosion", "powerup", "hit", "jump", "blip", "random"};
static const char *const STARTER_CAPTIONS[TNZ_STARTER_KINDS] = {
    "Pickup/Coin", "Laser/Shoot", "Explosion",   "Powerup",
    "Hit/Hurt",    "Jump",        "Blip/Select", "Randomize"};

const char *tnz_starter_name(tnz_starter kind) {
  return kind >= 0 && kind < TNZ_STARTER_KINDS ? STARTER_NAMES[kind] : NULL;
}

const char *tnz_starter_caption(tnz_starter kind) {
  return kind >= 0 && kind < TNZ_STARTER_KINDS ? STARTER_CAPTIONS[kind] : NULL;
}

int tnz_starter_by_name(const char *name) {
  if (!name) return -1;
  for (int k = 0; k < TNZ_STARTER_KINDS; ++k)
    if (strcmp(name, STARTER_NAMES[k]) == 0) return k;
  return -1;
}

static const int GLIDE_X[8] = {0, 14, 28, 43, 57, 71, 85, 100}; /* percent */

/* What every step of making a record needs: the generator, and the context
 * for the renders that check a candidate. */
typedef struct maker {
  tnz_context *context;
  tnz_random *random;
} maker;

/* lo..hi inclusive; spans up to 32768 values. */
static int draw(maker *m, int lo, int hi) {
  return hi <= lo ? lo : lo + tnz_random_next(m->random) % (hi - lo + 1);
}

static double draw_real(maker *m, double lo, double hi) {
  return lo + (hi - lo) * (tnz_random_next(m->random) / TNZ_DBLMAXVAL);
}

static int chance(maker *m, int percent) {
  return tnz_random_next(m->random) % 100 < percent;
}

static int clamp_int(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

static tnz_point point(int x, int y) {
  tnz_point p = {(int16_t)x, (int16_t)y};
  return p;
}

/* Pitch y of a frequency: 5 y + 10 Hz, y 0..200. */
static int pitch_y(double hz) {
  return clamp_int((int)lround((hz - 10) / 5), 0, 200);
}

/* The default record at the bit depth and frequency asked for, `seconds` long. */
static void begin(tnz_record *p, int bitrate, int frequency, double seconds) {
  tnz_record_reset(p);
  p->filler[0] = p->filler[1] = 0;
  p->envelope.filler = p->pitch.filler = 0;
  p->bitrate = (int8_t)bitrate;
  p->frequency = (uint16_t)frequency;
  tnz_record_validate(p); /* settles the frequency the length is counted in */
  p->length = (uint32_t)lround(seconds * p->frequency);
  tnz_record_validate(p);
}

/* Attack from 0 (or none), a level hold, then a decay to 0 at the end,
 * shaped by (1 - t)^curve over the five remaining points. */
static void shape_envelope(tnz_curve *c, int attack, int hold_end, int peak, double curve) {
  attack = clamp_int(attack, 0, 20);
  hold_end = clamp_int(hold_end, attack, 90);
  c->pointformtype = 0;
  c->point[0] = point(0, attack == 0 ? peak : 0);
  c->point[1] = point(attack, peak);
  c->point[2] = point(hold_end, peak);
  for (int j = 1; j <= 5; ++j) {
    const double t = j / 5.0;
    const int x = hold_end + (int)((100 - hold_end) * t);
    const int y = (int)(peak * pow(1 - t, curve));
    c->point[2 + j] = point(j == 5 ? 100 : x, y);
  }
}

/* A glide from one frequency to another: the share of the way still to go at
 * time t is (1 - t)^curve, so a curve above 1 moves fast at first. */
static void shape_glide(tnz_curve *c, double from_hz, double to_hz, double curve) {
  c->pointformtype = 0;
  for (int i = 0; i < 8; ++i) {
    const double t = GLIDE_X[i] / 100.0;
    const double hz = to_hz + (from_hz - to_hz) * pow(1 - t, curve);
    c->point[i] = point(GLIDE_X[i], pitch_y(hz));
  }
}

/* Held notes ("Platform"): note i sounds from point i to point i + 1. */
static void shape_steps(tnz_curve *c, const int x[8], const double hz[8]) {
  c->pointformtype = 1;
  for (int i = 0; i < 8; ++i) c->point[i] = point(x[i], pitch_y(hz[i]));
}

/* A periodic dip of the curve by `depth` percent, `rate` times a second. */
static void add_variation(tnz_curve *c, int rate, int depth, int type) {
  c->varfreq = (int16_t)rate;
  c->varprop = (int16_t)depth;
  c->vartype = (uint8_t)type;
  c->varvartype = 0;
}

/* Tonal waves: base wave, function and filter rows. Every one is symmetric
 * around zero, so its zero crossings follow the pitch. */
typedef struct tone {
  uint8_t basewave, function, filter;
} tone;
#define SINE \
  { 0, 0, 0 }
#define TRIANGLE \
  { 0, 4, 7 } /* arc sine of a sine, halved */
#define TRAPEZOID \
  { 0, 4, 0 } /* arc sine of a sine, clipped at full scale */
#define ROUND_SQUARE \
  { 0, 18, 0 } /* cubic root of a sine */
#define SQUARE \
  { 0, 9, 6 } /* a sine scaled by 4, amplified x2, clipped */
#define SAWTOOTH \
  { 1, 0, 0 }
#define LOUD_SAWTOOTH \
  { 1, 0, 6 } /* amplified x2, clipped */
#define DOUBLE_SQUARE \
  { 6, 0, 9 } /* tangent with "Border": two square-like cycles a period */

static const tone BRIGHT_TONES[] = {SQUARE, SAWTOOTH, LOUD_SAWTOOTH};
static const tone ANY_TONES[] = {SINE,   TRIANGLE, TRAPEZOID,     ROUND_SQUARE,
                                 SQUARE, SAWTOOTH, LOUD_SAWTOOTH, DOUBLE_SQUARE};
#define TONES(list) list, (int)(sizeof list / sizeof list[0])

static void set_tone(maker *m, tnz_record *p, const tone *tones, int count) {
  const tone *t = &tones[draw(m, 0, count - 1)];
  p->basewave = t->basewave;
  p->function = t->function;
  p->filter = t->filter;
}

/* Sample-and-hold noise: no wave, a zero line that jumps to a new random
 * level once a period, so the pitch curve sets how fast the noise moves. */
static void set_noise(tnz_record *p, int level) {
  p->basewave = 5; /* "-- Empty --" */
  p->function = 0;
  p->filter = 0;
  p->zlinelevel = (int8_t)level;
  p->zlinetype = 0; /* "Random" */
}

/* Where a call takes several draws, they are made last argument first: the
 * order the program built with GCC has always made them in, so that the
 * records of a seed stay what they were. */

static void make_pickup(maker *m, tnz_record *p) {
  const int step = draw(m, 12, 40); /* percent: where the second note starts */
  double low = draw_real(m, 400, 700);
  const double ratio = draw_real(m, 1.25, 1.6);
  if (low * ratio > 1000) low = 1000 / ratio;
  const int x[8] = {0, step, step + 1, step + 2, step + 3, step + 4, step + 5, 100};
  const double hz[8] = {low,         low * ratio, low * ratio, low * ratio,
                        low * ratio, low * ratio, low * ratio, low * ratio};
  shape_steps(&p->pitch, x, hz);
  set_tone(m, p, TONES(BRIGHT_TONES));
  const double curve = draw_real(m, 1.0, 2.0);
  const int peak = draw(m, 38, 46);
  const int hold = step + draw(m, 10, 30);
  shape_envelope(&p->envelope, draw(m, 0, 1), hold, peak, curve);
}

static void make_laser(maker *m, tnz_record *p) {
  const double start = draw_real(m, 600, 1010);
  const double end = fmax(60, start / draw_real(m, 3, 8));
  shape_glide(&p->pitch, start, end, draw_real(m, 2.5, 4));
  if (chance(m, 30)) {
    const int depth = draw(m, 5, 15);
    add_variation(&p->pitch, draw(m, 15, 35), depth, 0);
  }
  set_tone(m, p, TONES(ANY_TONES));
  const double curve = draw_real(m, 1.0, 2.0);
  const int peak = draw(m, 38, 46);
  shape_envelope(&p->envelope, 0, draw(m, 0, 20), peak, curve);
}

static void make_explosion(maker *m, tnz_record *p) {
  if (chance(m, 75)) {
    set_noise(p, draw(m, 85, 100));
  } else {
    /* Hiss over the rumble: white noise at half level on the moving zero line. */
    set_noise(p, draw(m, 50, 70));
    p->basewave = 2; /* "Random" */
    p->filter = 7;   /* "De-Amplify /2" */
  }
  if (chance(m, 40)) {
    p->frevarprop = (int8_t)draw(m, 5, 40); /* irregular holds */
    p->frevartype = 0;
  }
  const double start = draw_real(m, 300, 900);
  const double curve = draw_real(m, 1.0, 2.0);
  shape_glide(&p->pitch, start, start / draw_real(m, 3, 6), curve);
  const double env_curve = draw_real(m, 1.5, 3.0);
  const int peak = draw(m, 44, 50);
  shape_envelope(&p->envelope, 0, draw(m, 0, 10), peak, env_curve);
  if (chance(m, 30)) {
    const int depth = draw(m, 10, 30);
    add_variation(&p->envelope, draw(m, 8, 20), depth, 0);
  }
}

static void make_powerup(maker *m, tnz_record *p) {
  const double start = draw_real(m, 150, 350);
  const double end = fmin(1010, start * draw_real(m, 1.8, 3));
  if (chance(m, 50)) {
    shape_glide(&p->pitch, start, end, draw_real(m, 0.8, 1.6));
  } else {
    /* A rising staircase, as an arpeggio. */
    int x[8];
    double hz[8];
    for (int i = 0; i < 8; ++i) {
      x[i] = i == 7 ? 100 : i * draw(m, 11, 13);
      hz[i] = start + (end - start) * i / 6.0;
    }
    shape_steps(&p->pitch, x, hz);
  }
  if (chance(m, 50)) {
    const int type = draw(m, 0, 1);
    const int depth = draw(m, 8, 20);
    add_variation(&p->pitch, draw(m, 10, 25), depth, type);
  }
  set_tone(m, p, TONES(ANY_TONES));
  const double curve = draw_real(m, 1.0, 2.0);
  const int peak = draw(m, 38, 46);
  const int hold = draw(m, 60, 85);
  shape_envelope(&p->envelope, draw(m, 0, 5), hold, peak, curve);
}

static void make_hit(maker *m, tnz_record *p) {
  if (chance(m, 60)) {
    set_noise(p, draw(m, 80, 100));
    const double start = draw_real(m, 700, 1010);
    const double curve = draw_real(m, 1.5, 2.5);
    shape_glide(&p->pitch, start, start / draw_real(m, 3, 5), curve);
  } else {
    set_tone(m, p, TONES(BRIGHT_TONES));
    if (chance(m, 50)) {
      p->ampvartype = 1; /* a random gain every period: rough */
      p->ampvarprop = (int8_t)draw(m, 40, 70);
    }
    const double start = draw_real(m, 300, 600);
    const double curve = draw_real(m, 1.0, 2.5);
    shape_glide(&p->pitch, start, start / draw_real(m, 2, 3), curve);
  }
  const double curve = draw_real(m, 0.8, 1.5);
  const int peak = draw(m, 40, 48);
  shape_envelope(&p->envelope, 0, draw(m, 0, 10), peak, curve);
}

static void make_jump(maker *m, tnz_record *p) {
  const double start = draw_real(m, 150, 350);
  const double curve = draw_real(m, 1.2, 2.5);
  shape_glide(&p->pitch, start, fmin(1010, start * draw_real(m, 1.8, 3)), curve);
  set_tone(m, p, TONES(ANY_TONES));
  const double env_curve = draw_real(m, 1.0, 2.0);
  const int peak = draw(m, 38, 46);
  const int hold = draw(m, 20, 50);
  shape_envelope(&p->envelope, draw(m, 0, 3), hold, peak, env_curve);
}

static void make_blip(maker *m, tnz_record *p) {
  const double hz = draw_real(m, 300, 1000);
  shape_glide(&p->pitch, hz, hz, 1);
  set_tone(m, p, TONES(ANY_TONES));
  const double curve = draw_real(m, 1.0, 2.0);
  const int peak = draw(m, 38, 46);
  const int hold = draw(m, 30, 60);
  shape_envelope(&p->envelope, draw(m, 0, 2), hold, peak, curve);
}

/* Eight random points: x rising from 0 to 100, y anywhere in lo..hi. */
static void random_points(maker *m, tnz_curve *c, int lo, int hi) {
  int x[8] = {0, 0, 0, 0, 0, 0, 0, 100};
  for (int i = 1; i < 7; ++i) x[i] = draw(m, 0, 99);
  for (int i = 1; i < 7; ++i) /* a few values: a plain insertion sort */
    for (int j = i; j > 1 && x[j] < x[j - 1]; --j) {
      const int t = x[j];
      x[j] = x[j - 1];
      x[j - 1] = t;
    }
  for (int i = 0; i < 8; ++i) c->point[i] = point(x[i], draw(m, lo, hi));
  c->pointformtype = (uint8_t)(chance(m, 60) ? 0 : draw(m, 1, 3));
  if (chance(m, 30)) {
    c->varfreq = (int16_t)draw(m, 1, 40);
    c->varprop = (int16_t)draw(m, 5, 60);
    c->vartype = (uint8_t)draw(m, 0, 3);
    c->varvartype = (uint8_t)draw(m, 0, 5);
  }
}

static void make_any(maker *m, tnz_record *p) {
  p->length = (uint32_t)(draw_real(m, 0.1, 2.5) * p->frequency);
  p->basewave = (uint8_t)draw(m, 0, 22);
  p->function = (uint8_t)(chance(m, 50) ? 0 : draw(m, 1, 22));
  p->filter = (uint8_t)(chance(m, 50) ? 0 : draw(m, 1, 9));
  if (chance(m, 30)) {
    p->deformlevel = (int8_t)draw(m, 1, 60);
    p->deformspeed = (uint8_t)tnz_deformspeed_value(draw(m, 1, 5));
    p->deformtype = (uint8_t)draw(m, 0, 2);
  }
  if (chance(m, 20)) {
    /* A few cuts that leave most of the sound. */
    const int seconds_11k = (int)(p->length * 11025 / p->frequency);
    p->wcutfreq = (uint16_t)draw(m, 1, 30);
    p->wcutlength = (uint16_t)draw(m, 1, seconds_11k / (3 * p->wcutfreq) + 1);
    p->wavecuttype = (uint8_t)draw(m, 0, 5);
  }
  if (chance(m, 30)) {
    p->ampvartype = (uint8_t)draw(m, 1, 4);
    p->ampvarprop = (int8_t)draw(m, 0, 100);
    p->ampvarzline = (int8_t)(chance(m, 30) ? -1 : 0);
  }
  if (chance(m, 25)) {
    p->frevarprop = (int8_t)draw(m, 1, 60);
    p->frevartype = (int8_t)draw(m, 0, 2);
  }
  if (chance(m, 20)) {
    p->zlinelevel = (int8_t)draw(m, 1, 100);
    p->zlinetype = (int8_t)draw(m, 0, 2);
  }
  random_points(m, &p->envelope, chance(m, 85) ? 0 : -50, 50);
  random_points(m, &p->pitch, 0, 200);
  tnz_record_validate(p);
}

/* Loud enough to be heard, and not flattened against full scale. */
static int sounds_well(maker *m, const tnz_record *p) {
  tnz_levels levels;
  if (tnz_measure(m->context, m->random, p, &levels) != TNZ_OK) return 1;
  return levels.peak >= 0.15 && levels.rms >= 0.04 && levels.clipped <= 0.25;
}

static void make_random(maker *m, tnz_record *p) {
  const tnz_record blank = *p;
  for (int attempt = 0; attempt < 200; ++attempt) {
    *p = blank;
    make_any(m, p);
    if (sounds_well(m, p)) return;
  }
  /* Nothing heard after many draws: a sine under the random curves, which
   * always sounds. */
  p->basewave = p->function = p->filter = 0;
  p->deformlevel = 0;
  p->wcutfreq = 0;
  p->ampvartype = 0;
  p->frevarprop = 0;
  p->zlinelevel = 0;
  const int peak = draw(m, 30, 46);
  const int hold = draw(m, 10, 60);
  shape_envelope(&p->envelope, draw(m, 0, 10), hold, peak, 1.5);
  p->envelope.varfreq = 0;
}

/* ------------------------------------------------------------------------
 * Mutation. */

static int16_t nudge16(maker *m, int16_t v, int lo, int hi, int min_step, int max_step) {
  const int step = draw(m, min_step, max_step);
  return (int16_t)clamp_int(v + (chance(m, 50) ? step : -step), lo, hi);
}

static void nudge_point_x(maker *m, tnz_curve *c) {
  const int i = draw(m, 1, 6);
  const int lo = c->point[i - 1].x;
  const int hi = c->point[i + 1].x < 93 + i ? c->point[i + 1].x : 93 + i;
  c->point[i].x = nudge16(m, c->point[i].x, lo, hi, 1, 4);
}

/* Scales a non-zero amount by 0.8..1.25 (at least one unit of change). */
static int nudge_amount(maker *m, int *v, int lo, int hi) {
  if (*v == 0) return 0;
  int step = (int)(abs(*v) * draw_real(m, 0.05, 0.25));
  if (step < 1) step = 1;
  *v = clamp_int(*v + (chance(m, 50) ? step : -step), lo, hi);
  return 1;
}

static int nudge8(maker *m, int8_t *v, int lo, int hi) {
  int x = *v;
  if (!nudge_amount(m, &x, lo, hi)) return 0;
  *v = (int8_t)x;
  return 1;
}

static int nudge_16(maker *m, int16_t *v, int lo, int hi) {
  int x = *v;
  if (!nudge_amount(m, &x, lo, hi)) return 0;
  *v = (int16_t)x;
  return 1;
}

/* Another row of a list of `rows`, for a feature that is in use. */
static int other_row(maker *m, int v, int rows, int first) {
  const int next = draw(m, first, rows - 2);
  v = next >= v ? next + 1 : next;
  return v >= rows ? first : v;
}

static int change_amount(maker *m, tnz_record *p) {
  switch (draw(m, 0, 7)) {
    case 0:
      return nudge8(m, &p->deformlevel, 1, 100);
    case 1:
      return p->ampvartype != 0 && nudge8(m, &p->ampvarprop, 0, 100);
    case 2:
      return nudge8(m, &p->frevarprop, 1, 127);
    case 3:
      return nudge8(m, &p->zlinelevel, 1, 100);
    case 4:
      return p->envelope.varprop != 0 && nudge_16(m, &p->envelope.varfreq, 1, 100);
    case 5:
      return p->envelope.varfreq != 0 && nudge_16(m, &p->envelope.varprop, 1, 100);
    case 6:
      return p->pitch.varprop != 0 && nudge_16(m, &p->pitch.varfreq, 1, 100);
    default:
      return p->pitch.varfreq != 0 && nudge_16(m, &p->pitch.varprop, 1, 100);
  }
}

static int change_row(maker *m, tnz_record *p) {
  switch (draw(m, 0, 5)) {
    case 0:
      if (p->deformlevel == 0) return 0;
      p->deformtype = (uint8_t)other_row(m, p->deformtype, 3, 0);
      return 1;
    case 1:
      if (p->ampvartype == 0) return 0;
      p->ampvartype = (uint8_t)other_row(m, p->ampvartype, 5, 1);
      return 1;
    case 2:
      if (p->frevarprop == 0) return 0;
      p->frevartype = (int8_t)other_row(m, p->frevartype, 3, 0);
      return 1;
    case 3:
      if (p->zlinelevel == 0) return 0;
      p->zlinetype = (int8_t)other_row(m, p->zlinetype, 3, 0);
      return 1;
    case 4:
      if (p->envelope.varfreq == 0) return 0;
      p->envelope.vartype = (uint8_t)other_row(m, p->envelope.vartype, 4, 0);
      return 1;
    default:
      if (p->pitch.varfreq == 0) return 0;
      p->pitch.vartype = (uint8_t)other_row(m, p->pitch.vartype, 4, 0);
      return 1;
  }
}

/* One change; the length and the transposition at most once a mutation
 * (`scaled`), so that they do not add up. */
static void change_once(maker *m, tnz_record *p, int *scaled) {
  int roll = draw(m, 0, 99);
  if (roll < 10 && change_row(m, p)) return;
  if (roll < 30 && change_amount(m, p)) return;
  if (roll < 30) roll = 55 + roll % 45; /* no such feature in use: a point instead */
  if (roll < 55) {
    if (*scaled) roll = 55 + roll % 10;
    *scaled = 1;
  }
  if (roll < 45) {
    const double factor = draw_real(m, 0.88, 1.14);
    double length = p->length * factor;
    if (fabs(factor - 1) < 0.04) length = p->length * (factor < 1 ? 0.96 : 1.04);
    p->length = (uint32_t)clamp_int((int)length, p->frequency / 10, 10 * p->frequency);
    return;
  }
  if (roll < 55) {
    /* All pitch points by one factor: the same melody, transposed. */
    const double factor = draw(m, 0, 1) ? draw_real(m, 1.04, 1.14) : draw_real(m, 0.88, 0.96);
    for (int i = 0; i < 8; ++i)
      p->pitch.point[i].y = (int16_t)pitch_y((5 * p->pitch.point[i].y + 10) * factor);
    return;
  }
  if (roll < 65) {
    nudge_point_x(m, chance(m, 50) ? &p->envelope : &p->pitch);
    return;
  }
  if (roll < 82) {
    tnz_point *pt = &p->pitch.point[draw(m, 0, 7)];
    pt->y = nudge16(m, pt->y, 0, 200, 3, 12);
    return;
  }
  tnz_point *pt = &p->envelope.point[draw(m, 0, 7)];
  pt->y = nudge16(m, pt->y, -50, 50, 2, 6);
}

/* ------------------------------------------------------------------------ */

void tnz_starter_seed(tnz_random *random, uint32_t seed) {
  uint32_t h = seed; /* a 32-bit avalanche mix: every input bit moves about half the output bits */
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  tnz_random_seed(random, h);
}

tnz_result tnz_starter_make(tnz_context *context, tnz_random *random, tnz_starter kind, int bitrate,
                            int frequency, tnz_record *out) {
  static const double SECONDS[TNZ_STARTER_KINDS][2] = {{0.12, 0.5}, {0.12, 0.45}, {0.5, 1.8},
                                                       {0.35, 1.0}, {0.15, 0.35}, {0.18, 0.5},
                                                       {0.1, 0.22}, {0.1, 0.1}};
  if (!random || !out) return TNZ_ERR_ARGUMENT;
  maker m = {context, random};
  const int k = kind >= 0 && kind < TNZ_STARTER_KINDS ? (int)kind : TNZ_STARTER_RANDOM;
  begin(out, bitrate, frequency, draw_real(&m, SECONDS[k][0], SECONDS[k][1]));
  switch (k) {
    case TNZ_STARTER_PICKUP:
      make_pickup(&m, out);
      break;
    case TNZ_STARTER_LASER:
      make_laser(&m, out);
      break;
    case TNZ_STARTER_EXPLOSION:
      make_explosion(&m, out);
      break;
    case TNZ_STARTER_POWERUP:
      make_powerup(&m, out);
      break;
    case TNZ_STARTER_HIT:
      make_hit(&m, out);
      break;
    case TNZ_STARTER_JUMP:
      make_jump(&m, out);
      break;
    case TNZ_STARTER_BLIP:
      make_blip(&m, out);
      break;
    default:
      make_random(&m, out);
      break;
  }
  return TNZ_OK;
}

tnz_result tnz_record_mutate(tnz_context *context, tnz_random *random, const tnz_record *source,
                             tnz_record *out) {
  if (!random || !source || !out) return TNZ_ERR_ARGUMENT;
  maker m = {context, random};
  tnz_record base = *source;
  tnz_record_validate(&base);
  tnz_levels before = {0, 0, 0};
  tnz_measure(context, random, &base, &before);
  tnz_record candidate = base;
  for (int attempt = 0; attempt < 50; ++attempt) {
    candidate = base;
    const int changes = draw(&m, 1, 3);
    int scaled = 0;
    for (int c = 0; c < changes; ++c) change_once(&m, &candidate, &scaled);
    tnz_record_validate(&candidate);
    if (memcmp(&candidate, &base, sizeof base) == 0) continue;
    tnz_levels after;
    if (tnz_measure(context, random, &candidate, &after) != TNZ_OK) break;
    if (after.rms >= 0.5 * before.rms && after.peak >= 0.5 * before.peak) break;
  }
  *out = candidate;
  return TNZ_OK;
}
