/* The context's work buffer and the expansion of the envelope and pitch
 * curves into it: initial values, the seven segments of each curve walked
 * point by point, then the periodic variations. */
#include <math.h>
#include <stdlib.h>

#include "internal.h"

#define PITCH_MAX_HZ 1010 /* 5 x 200 + 10 */

tnz_context *tnz_context_create(void) {
  tnz_context *context = (tnz_context *)malloc(sizeof *context);
  if (!context) return NULL;
  context->cells = (tnz_cell *)malloc(TNZ_MAX_LENGTH * sizeof(tnz_cell));
  if (!context->cells) {
    free(context);
    return NULL;
  }
  context->fill_length = 0;
  context->fill_stride = 1;
  return context;
}

void tnz_context_destroy(tnz_context *context) {
  if (!context) return;
  free(context->cells);
  free(context);
}

tnz_cell *tnz_context_cells(tnz_context *context) {
  return context ? context->cells : NULL;
}

/* ------------------------------------------------------------------------
 * The line walker. The major axis advances by one every point; the error
 * term decides the minor axis, and its tie-breaking (>= or <= 0, by octant)
 * fixes which of two equally near cells a point lands in. */

#define WALK(pri, pri_step, pri_end, sec, sec_step, d_pri, d_sec, sec_tie)            \
  do {                                                                                \
    if ((d_pri) == 0) {                                                               \
      point(user, x1, y1);                                                            \
      return;                                                                         \
    }                                                                                 \
    const int i1 = 2 * (d_sec);                                                       \
    int dd = i1 - (d_pri);                                                            \
    const int i2 = dd - (d_pri);                                                      \
    int x = x1, y = y1;                                                               \
    for (; (pri_step) > 0 ? pri <= (pri_end) : pri >= (pri_end); pri += (pri_step)) { \
      point(user, x, y);                                                              \
      if (sec_tie) {                                                                  \
        sec += (sec_step);                                                            \
        dd += i2;                                                                     \
      } else {                                                                        \
        dd += i1;                                                                     \
      }                                                                               \
    }                                                                                 \
  } while (0)

void tnz_walk_line(int x1, int y1, int x2, int y2, tnz_line_point point, void *user) {
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  /* In every octant: d_pri is the major axis's length, d_sec the minor's
   * (both counted positive), and the tie rule is dd >= 0. */
  if (dx >= 0) {
    if (dy >= 0) {
      if (dx >= dy)
        WALK(x, 1, x2, y, 1, dx, dy, dd >= 0);
      else
        WALK(y, 1, y2, x, 1, dy, dx, dd >= 0);
    } else {
      if (dx >= -dy)
        WALK(x, 1, x2, y, -1, dx, -dy, dd >= 0);
      else
        WALK(y, -1, y2, x, 1, -dy, dx, dd >= 0);
    }
  } else {
    if (dy >= 0) {
      if (-dx >= dy)
        WALK(x, -1, x2, y, 1, -dx, dy, dd >= 0);
      else
        WALK(y, 1, y2, x, -1, dy, -dx, dd >= 0);
    } else {
      if (-dx >= -dy)
        WALK(x, -1, x2, y, -1, -dx, -dy, dd >= 0);
      else
        WALK(y, -1, y2, x, -1, -dy, -dx, dd >= 0);
    }
  }
}

#undef WALK

/* ------------------------------------------------------------------------ */

static int full_scale(const tnz_record *p) {
  return p->bitrate == 16 ? 32767 : 127;
}

/* Stored level of an envelope y: truncated toward zero. */
static int envelope_value(int y, int full) {
  return y * full / 50;
}

/* Stored frequency of a pitch y, Hz. */
static int pitch_value(int y) {
  return 5 * y + 10;
}

void tnz_store_level(tnz_context *context, int x, int y) {
  if (x >= 0 && x < context->fill_length) context->cells[x].level = (int16_t)y;
}

void tnz_store_hz(tnz_context *context, int x, int y) {
  if (x >= 0 && x < context->fill_length) context->cells[x].hz = (int16_t)y;
}

static void store_level_point(void *context, int x, int y) {
  tnz_store_level((tnz_context *)context, x, y);
}

static void store_hz_point(void *context, int x, int y) {
  tnz_store_hz((tnz_context *)context, x, y);
}

/* One segment into the cells. A level segment meets each x once with the
 * same value whichever way the walk runs, so it is stored directly: the same
 * cells without one call per cell (most curves are level). */
static void draw_segment(tnz_context *context, int x1, int y1, int x2, int y2, int envelope) {
  if (y1 != y2) {
    tnz_walk_line(x1, y1, x2, y2, envelope ? store_level_point : store_hz_point, context);
    return;
  }
  int from = x1 < x2 ? x1 : x2, to = x1 < x2 ? x2 : x1;
  if (from < 0) from = 0;
  if (to > context->fill_length - 1) to = context->fill_length - 1;
  const int16_t v = (int16_t)y1;
  const int stride = context->fill_stride;
  if (stride > 1) from = (from + stride - 1) / stride * stride;
  tnz_cell *cells = context->cells;
  if (envelope) {
    for (int x = from; x <= to; x += stride) cells[x].level = v;
  } else {
    for (int x = from; x <= to; x += stride) cells[x].hz = v;
  }
}

static int curve_value(int y, int envelope, int full) {
  return envelope ? envelope_value(y, full) : pitch_value(y);
}

static void fill_curve(tnz_context *context, const tnz_curve *c, int unit, int envelope, int full) {
  for (int i = 0; i < 7; ++i) {
    const int x1 = c->point[i].x * unit, x2 = c->point[i + 1].x * unit;
    const int y1 = c->point[i].y, y2 = c->point[i + 1].y;
    /* A segment wholly past the cells being filled would store nothing. */
    if (x1 >= context->fill_length && x2 >= context->fill_length) continue;
    switch (c->pointformtype) {
      case 0:
        draw_segment(context, x1, curve_value(y1, envelope, full), x2,
                     curve_value(y2, envelope, full), envelope);
        break;
      case 1:
        draw_segment(context, x1, curve_value(y1, envelope, full), x2,
                     curve_value(y1, envelope, full), envelope);
        break;
      case 2:
        draw_segment(context, x1, curve_value(y1, envelope, full), x2,
                     curve_value(0, envelope, full), envelope);
        break;
      case 3:
        draw_segment(context, x1, curve_value(0, envelope, full), x2,
                     curve_value(y2, envelope, full), envelope);
        break;
      default:
        return; /* an unknown form draws nothing: initial values stay */
    }
  }
}

/* The cells a fill covers: `cells` of the sound, at most its length. */
static int curve_cells(const tnz_record *p, int cells) {
  const int n = p->length > (uint32_t)TNZ_MAX_LENGTH ? TNZ_MAX_LENGTH : (int)p->length;
  return cells < 0 ? 0 : cells < n ? cells : n;
}

void tnz_fill_curves(tnz_context *context, const tnz_record *p, int cells, int stride) {
  context->fill_length = curve_cells(p, cells);
  context->fill_stride = stride < 1 ? 1 : stride;
  const tnz_cell initial = {1, 0};
  for (int i = 0; i < context->fill_length; i += context->fill_stride) context->cells[i] = initial;
  const int unit = (int)(p->length / 100); /* samples per percent */
  fill_curve(context, &p->envelope, unit, 1, full_scale(p));
  fill_curve(context, &p->pitch, unit, 0, full_scale(p));
}

/* Lowers one cell's level (envelope) or frequency (pitch) by `offset` percent. */
static void vary_cell(tnz_cell *cell, int envelope, int full, double offset) {
  const int w = envelope ? cell->level : cell->hz;
  int v = w - (int)trunc(w * offset / 100);
  if (envelope) {
    if (v < 0) v = 0;
    if (v > full) v = full;
    cell->level = (int16_t)v;
  } else {
    /* A negative frequency stays: the phase then runs backwards. */
    if (v == 0) v = 1;
    if (v > PITCH_MAX_HZ) v = PITCH_MAX_HZ;
    if (v < -32767) v = -32767; /* only reachable with an unvalidated record */
    cell->hz = (int16_t)v;
  }
}

/* Samples in a half cycle of a variation: the first whole number above `half`. */
static int64_t samples_per_half(double half) {
  return half < 0 ? 1 : (int64_t)floor(half) + 1;
}

/* Cycles of a variation that start among the first n samples. */
static int64_t cycles_started(double half, int64_t n) {
  return (n + 2 * samples_per_half(half) - 1) / (2 * samples_per_half(half));
}

/* The cells a variation has still to change: from `next` on, every
 * `stride`-th. */
typedef struct vary_walk {
  tnz_cell *cells;
  int envelope, full, stride;
  int64_t next;
} vary_walk;

/* Cells from `next` up to `end` (excluded) take the offset as it is. */
static void vary_cells_to(vary_walk *w, int64_t end, double offset) {
  for (; w->next < end; w->next += w->stride)
    vary_cell(&w->cells[w->next], w->envelope, w->full, offset);
}

/* Lowers each cell's level (envelope) or frequency (pitch) by a periodic
 * offset in percent, over the first `cells` of `length` samples; only every
 * stride-th cell is changed, the offsets still run through every sample. */
static void vary_curve(tnz_context *context, tnz_random *random, const tnz_curve *c, int envelope,
                       int full, int frequency, int length, int cells, int stride) {
  if (c->varfreq == 0 || c->varprop == 0) return;
  const double vf = c->varfreq, prop = c->varprop;
  const double step = prop / vf;
  const double half = (frequency / vf) * 0.5; /* samples in half a cycle */
  /* A half cycle ends on the first sample that brings its count above half. */
  const int64_t half_samples = samples_per_half(half);
  double depth = 0, offset = 0, increment = 0;
  int cycle = 0;
  vary_walk walk = {context->cells, envelope, full, stride, 0};
  for (int64_t i = 0; i < cells;) {
    /* A new cycle: its depth, and the offset it starts from. */
    switch (c->varvartype) {
      case 0:
        depth = prop;
        break;
      case 1:
        depth = (cycle + 1) * step;
        break;
      case 2:
        depth = prop - cycle * step;
        break;
      case 3:
        depth = cycle + 1 <= vf / 2 ? 2 * step * (cycle + 1) : prop - 2 * step * (cycle - vf / 2);
        break;
      case 4:
        depth = cycle + 1 <= vf / 2 ? prop - 2 * step * cycle : 2 * step * (cycle + 1 - vf / 2);
        break;
      case 5:
        depth = tnz_random_next(random) % c->varprop + 1;
        break;
      default:
        break;
    }
    if (++cycle > vf) cycle = 0;
    increment = depth / half;
    if (c->vartype <= 2) {
      offset = 0;
    } else if (c->vartype == 3) {
      offset = depth;
    }
    for (int first_half = 1; first_half >= 0; --first_half) {
      const int64_t end = i + half_samples < cells ? i + half_samples : cells;
      /* The offset moves by `change` per sample ("Triangle", "Incremental",
       * "Decremental"), or is set once for the half; in the second half it
       * never goes below 0. */
      double change = 0;
      switch (c->vartype) {
        case 0:
          change = first_half ? increment : -increment;
          break;
        case 1:
          offset = first_half ? depth : 0;
          break;
        case 2:
          change = increment / 2;
          break;
        case 3:
          change = -(increment / 2);
          break;
        default:
          break;
      }
      if (c->vartype <= 3 && c->vartype != 1) {
        for (; i < end; ++i) {
          offset += change;
          if (!first_half && offset < 0) offset = 0;
          if (i == walk.next) vary_cells_to(&walk, i + 1, offset);
        }
      } else {
        if (!first_half && offset < 0) offset = 0;
        vary_cells_to(&walk, end, offset);
        i = end;
      }
    }
  }
  if (c->varvartype == 5 && cells < length) {
    /* The "Random" depths of the cycles past the cells are drawn all the
     * same, after those used, so that the samples of a shortened render see
     * the draws of the whole one. */
    for (int64_t k = cycles_started(half, cells); k < cycles_started(half, length); ++k)
      tnz_random_next(random);
  }
}

void tnz_vary_curves(tnz_context *context, tnz_random *random, const tnz_record *p, int cells,
                     int stride) {
  const int length = curve_cells(p, TNZ_MAX_LENGTH);
  const int n = curve_cells(p, cells);
  if (stride < 1) stride = 1;
  vary_curve(context, random, &p->envelope, 1, full_scale(p), p->frequency, length, n, stride);
  vary_curve(context, random, &p->pitch, 0, full_scale(p), p->frequency, length, n, stride);
}
