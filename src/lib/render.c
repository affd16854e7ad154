/* The renderer: the curves are expanded into the context's cells first; then
 * one pass runs the phase accumulator through the primitives, with
 * deformation, wave cuts, amplitude and frequency variation and the moving
 * zero line. */
#include <math.h>
#include <string.h>

#include "internal.h"

#define PERIOD 6.28 /* radians; the model's period is 6.28, not 2 pi */

/* The per-period variations of the gains, the frequency shift and the zero
 * line. */
typedef struct period_state {
  int alternation;    /* 0 or 1, flips at every period */
  double gain_pos;    /* multiplies values above 0 */
  double gain_neg;    /* multiplies values below 0 */
  double freq_shift;  /* radians added to the phase per sample */
  double zline_shift; /* added to every value, -1.28..1.28 */
  int gain_rising;    /* "Opposite" and "Max-Min" start downwards */
  int freq_rising;
  int zline_rising;
} period_state;

/* The wave cut: n cuts of about U samples spread over the sound. */
typedef struct cut_state {
  int64_t n;    /* cuts over the sound; 0 = no cut */
  int64_t unit; /* U, samples */
  int64_t gap;  /* G, samples between two cuts */
  int64_t gap_counter;
  int64_t length;  /* samples of the current cut */
  int64_t counter; /* samples cut so far in the current cut */
  int64_t index;   /* cuts finished so far */
  int type;        /* row of the wave cut type */
} cut_state;

static double clamp_unit(double x) {
  if (x > 1) return 1;
  if (x < -1) return -1;
  return x; /* NaN passes */
}

static void period_step(tnz_random *random, const tnz_record *p, int zline_level, period_state *s) {
  s->alternation ^= 1;

  const int prop = p->ampvarprop; /* percent */
  switch (p->ampvartype) {
    case 1: {
      const int u = 200 - 2 * prop;
      const int r1 = tnz_random_next(random);
      const int r2 = tnz_random_next(random);
      /* u is 0 at 100 %: the draws are meant to lie between 2p + 1 and 200,
       * which leaves only 200, full gain. Both draws still happen so that the
       * random sequence does not depend on the proportion. */
      const int a = u == 0 ? 200 : r1 % u + 1 + 2 * prop;
      const int b = u == 0 ? 200 : r2 % u + 1 + 2 * prop;
      if (p->ampvarzline == 0) {
        s->gain_pos = a / 200.0;
        s->gain_neg = b / 200.0;
      } else {
        s->gain_pos = (a - 100) / 100.0;
        s->gain_neg = (b - 100) / 100.0;
      }
      break;
    }
    case 2:
      s->gain_pos = s->gain_neg = prop / 100.0;
      break;
    case 3:
      if (!s->gain_rising) {
        s->gain_pos -= 0.05;
        s->gain_neg -= 0.05;
        if (s->gain_pos <= prop / 100.0) s->gain_rising = 1;
      } else {
        s->gain_pos += 0.05;
        s->gain_neg += 0.05;
        if (s->gain_pos >= 1.0) s->gain_rising = 0;
      }
      break;
    case 4:
      if (s->gain_rising) {
        s->gain_pos = s->gain_neg = 1.0;
        s->gain_rising = 0;
      } else {
        s->gain_pos = s->gain_neg = prop / 100.0;
        s->gain_rising = 1;
      }
      break;
    default:
      break; /* "No Variation" and unknown rows keep the gains */
  }

  const int q = p->frevarprop; /* hundredths of a radian per sample */
  if (q != 0) {
    switch (p->frevartype) {
      case 0:
        s->freq_shift = (tnz_random_next(random) % q) / 100.0;
        break;
      case 1:
        if (s->freq_rising) {
          s->freq_shift += 0.05;
          if (s->freq_shift >= q / 100.0) {
            s->freq_shift = q / 100.0;
            s->freq_rising = 0;
          }
        } else {
          s->freq_shift -= 0.05;
          if (s->freq_shift <= 0) {
            s->freq_shift = 0;
            s->freq_rising = 1;
          }
        }
        break;
      case 2:
        s->freq_shift = s->alternation == 1 ? q / 100.0 : 0.0;
        break;
      default:
        break;
    }
  }

  const int level = zline_level; /* percent of full scale */
  if (level == 0) {
    s->zline_shift = 0;
  } else {
    switch (p->zlinetype) {
      case 0:
        s->zline_shift = (tnz_random_next(random) % (2 * level) + 1 - level) / 100.0;
        break;
      case 1:
        if (s->zline_rising) {
          s->zline_shift += 0.05;
          if (s->zline_shift >= level / 100.0) s->zline_rising = 0;
        } else {
          s->zline_shift -= 0.05;
          if (s->zline_shift <= -level / 100.0) s->zline_rising = 1;
        }
        break;
      case 2:
        s->zline_shift = s->zline_rising ? level / 100.0 : -level / 100.0;
        s->zline_rising = !s->zline_rising;
        break;
      default:
        break;
    }
  }
}

/* Length of the first cut, or of the next one after cut index k has ended. */
static int64_t cut_length(tnz_random *random, const cut_state *c, int first, int64_t previous) {
  const int64_t n = c->n, u = c->unit, k = c->index, h = n / 2;
  switch (c->type) {
    case 0:
      return u;
    case 1:
      return first ? 0 : k * u / n;
    case 2:
      return first ? u : (n - k) * u / n;
    case 3:
      if (first) return 0;
      return k + 1 <= h ? k * u / h : (2 * h - k) * u / n;
    case 4:
      if (first) return u;
      if (k + 1 <= h) return (h - k) * u / n;
      /* A single cut has no middle (h is 0): it ends where the shape ends, at U. */
      return h == 0 ? u : (k - h) * u / h;
    case 5: {
      const int r = tnz_random_next(random);
      /* With a cut unit of 0 the shortest cut, one sample, is the only choice. */
      return u == 0 ? 1 : r % u + 1;
    }
    default:
      return first ? 0 : previous;
  }
}

static void cut_setup(tnz_random *random, const tnz_record *p, cut_state *c) {
  memset(c, 0, sizeof *c);
  c->n = p->wcutfreq;
  if (c->n == 0) return;
  c->unit = (int64_t)(p->frequency / 11025) * p->wcutlength;
  c->type = p->wavecuttype;
  /* More cut than sound leaves no gap: the cuts follow one another and the
   * whole sound is cut, as it already is when the cuts just fill it. */
  const int64_t room = (int64_t)p->length - c->unit * c->n;
  c->gap = room > 0 ? room / c->n : 0;
  c->gap_counter = c->gap / 2;
  c->counter = 0;
  c->index = 0;
  c->length = cut_length(random, c, 1, 0);
}

/* Returns true when the sample falls in a cut. */
static int cut_step(tnz_random *random, cut_state *c) {
  if (++c->gap_counter < c->gap) return 0;
  if (++c->counter >= c->length) {
    ++c->index;
    c->gap_counter = 0;
    c->counter = 0;
    c->length = cut_length(random, c, 0, c->length);
  }
  return 1;
}

/* Sums over the stored values of a render, for tnz_measure. */
typedef struct level_sums {
  double peak, sum, squares;
  long clipped;
} level_sums;

/* Renders the first `count` values of a validated record (count at most
 * its length; the later samples would change none of them) into buffer, or
 * with buffer null only adds them to *sums. Expands the curves first. */
static void render_samples(tnz_context *context, tnz_random *random, const tnz_record *p, int count,
                           tnz_format format, void *buffer, level_sums *sums) {
  tnz_fill_curves(context, p, count, 1);
  tnz_vary_curves(context, random, p, count, 1);
  int zline_level = p->zlinelevel;
  if (zline_level > 100) zline_level = 100;
  const int full = p->bitrate == 16 ? 32767 : 127;
  const int length = count;
  const int frequency = p->frequency;
  const tnz_cell *cells = context->cells;

  cut_state cut;
  cut_setup(random, p, &cut);

  const signed char basewave = (signed char)p->basewave;
  const signed char function = (signed char)p->function;
  const signed char filter = (signed char)p->filter;
  const int deform_speed = p->deformspeed;
  const int deform_level = p->deformlevel; /* signed percent */
  const int deform = deform_speed > 1 && deform_level != 0;
  /* The stored format is biased: 128 or 32768 is silence. */
  const int bias = format == TNZ_UNSIGNED ? (full == 127 ? 128 : 32768) : 0;

  uint8_t *out8 = (uint8_t *)buffer;
  uint16_t *out16 = (uint16_t *)buffer;

  period_state s = {0, 1.0, 1.0, 0.0, 0.0, 0, 1, 1};
  double phase = 6.29; /* just above one period: the period step runs before sample 0 */
  /* The phase step depends only on the cell's frequency, which rarely changes. */
  int last_hz = 0;
  double phase_step = 0;

  for (int i = 0; i < length; ++i) {
    while (phase > PERIOD) {
      phase = phase - PERIOD;
      period_step(random, p, zline_level, &s);
    }

    /* Row 0 of each primitive is the common case: sine, no function, no
     * filter. Taking it here saves three calls per sample, same values. */
    double x = basewave == 0 ? sin(phase) : tnz_wave_base(random, basewave, phase);
    if (function != 0) x = tnz_wave_function(random, function, x);
    if (filter != 0) x = tnz_wave_modifier(random, filter, x, (signed char)s.alternation);
    x = clamp_unit(x);

    if (deform) {
      double offset;
      switch (p->deformtype) {
        case 1:
          offset = s.alternation == 0 ? deform_level * (phase / PERIOD) / 100
                                      : deform_level * ((PERIOD - phase) / PERIOD) / 100;
          break;
        case 2:
          offset = deform_level * (2.0 * tnz_random_next(random) / TNZ_DBLMAXVAL - 1.0) / 100;
          break;
        default:
          offset = deform_level / 100.0;
          break;
      }
      if (i % deform_speed == 0) {
        x = x + offset;
        if (x > 1) x = 1;
      } else if (i % deform_speed == deform_speed / 2) {
        x = x - offset;
        if (x < -1) x = -1;
      }
    }

    if (cut.n != 0 && cut_step(random, &cut)) x = 0;

    if (x > 0) {
      x = x * s.gain_pos;
    } else if (x < 0) {
      x = x * s.gain_neg;
    }
    x = clamp_unit(x + s.zline_shift);

    const tnz_cell cell = cells[i];
    if (sums) {
      /* The stored value's level, as a reader of the sample computes it. */
      double v;
      if (full == 127) {
        const uint8_t stored = (uint8_t)((isnan(x) ? 0 : (int)(cell.level * x)) + 128);
        v = (stored - 128.0) / 127.0;
      } else {
        const uint16_t stored = (uint16_t)((isnan(x) ? -32768 : (int)(cell.level * x)) + 32768);
        v = (stored - 32768.0) / 32767.0;
      }
      const double a = fabs(v);
      if (a > sums->peak) sums->peak = a;
      if (a >= 0.99) ++sums->clipped;
      sums->sum += v;
      sums->squares += v * v;
    } else if (full == 127) {
      const int v = isnan(x) ? 0 : (int)(cell.level * x);
      out8[i] = (uint8_t)(v + bias);
    } else {
      const int v = isnan(x) ? -32768 : (int)(cell.level * x);
      out16[i] = (uint16_t)(v + bias);
    }

    if (cell.hz != last_hz || i == 0) {
      last_hz = cell.hz;
      /* hz is never 0 and below the sampling frequency in a validated record;
       * the guards keep a division by zero out whatever the cells hold. */
      int period = frequency / (cell.hz == 0 ? 1 : cell.hz); /* whole samples */
      if (period == 0) period = 1;
      phase_step = PERIOD / period;
    }
    phase = phase + phase_step + s.freq_shift;
  }
}

size_t tnz_render_bytes(const tnz_record *record) {
  if (!record) return 0;
  tnz_record p = *record;
  tnz_record_validate(&p);
  return (size_t)p.length * (p.bitrate == 16 ? 2 : 1);
}

tnz_result tnz_render(tnz_context *context, tnz_random *random, const tnz_record *record,
                      tnz_format format, void *buffer, size_t capacity, tnz_sound *sound) {
  if (!context || !random || !record || !buffer) return TNZ_ERR_ARGUMENT;
  if (format != TNZ_SIGNED && format != TNZ_UNSIGNED) return TNZ_ERR_ARGUMENT;
  /* Any record renders safely, also one loaded from a damaged file: the copy
   * is brought into range first (a valid record stays as it is). */
  tnz_record p = *record;
  tnz_record_validate(&p);
  const size_t bytes = (size_t)p.length * (p.bitrate == 16 ? 2 : 1);
  if (capacity < bytes) return TNZ_ERR_BUFFER;
  render_samples(context, random, &p, (int)p.length, format, buffer, NULL);
  if (sound) {
    sound->data = buffer;
    sound->format = format;
    sound->bits = p.bitrate;
    sound->frequency = p.frequency;
    sound->length = p.length;
  }
  return TNZ_OK;
}

tnz_result tnz_render_head(tnz_context *context, tnz_random *random, const tnz_record *record,
                           tnz_format format, void *buffer, size_t capacity, uint32_t count,
                           tnz_sound *sound) {
  if (!context || !random || !record || !buffer) return TNZ_ERR_ARGUMENT;
  if (format != TNZ_SIGNED && format != TNZ_UNSIGNED) return TNZ_ERR_ARGUMENT;
  tnz_record p = *record;
  tnz_record_validate(&p);
  if (count > p.length) count = p.length;
  if (capacity < (size_t)count * (p.bitrate == 16 ? 2 : 1)) return TNZ_ERR_BUFFER;
  if (count > 0) render_samples(context, random, &p, (int)count, format, buffer, NULL);
  if (sound) {
    sound->data = buffer;
    sound->format = format;
    sound->bits = p.bitrate;
    sound->frequency = p.frequency;
    sound->length = count;
  }
  return TNZ_OK;
}

tnz_result tnz_render_curves(tnz_context *context, tnz_random *random, const tnz_record *record,
                             int stride) {
  if (!context || !random || !record) return TNZ_ERR_ARGUMENT;
  tnz_record p = *record;
  tnz_record_validate(&p);
  tnz_fill_curves(context, &p, TNZ_MAX_LENGTH, stride);
  tnz_vary_curves(context, random, &p, TNZ_MAX_LENGTH, stride);
  return TNZ_OK;
}

tnz_result tnz_measure(tnz_context *context, tnz_random *random, const tnz_record *record,
                       tnz_levels *levels) {
  if (!context || !random || !record || !levels) return TNZ_ERR_ARGUMENT;
  tnz_record p = *record;
  tnz_record_validate(&p);
  level_sums sums = {0, 0, 0, 0};
  render_samples(context, random, &p, (int)p.length, TNZ_UNSIGNED, NULL, &sums);
  const long n = (long)p.length;
  const double mean = n > 0 ? sums.sum / n : 0;
  const double power = n > 0 ? sums.squares / n - mean * mean : 0;
  levels->peak = sums.peak;
  levels->rms = power > 0 ? sqrt(power) : 0;
  levels->clipped = n > 0 ? (double)sums.clipped / n : 0;
  return TNZ_OK;
}
