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
  tnz_cell *cells = context->cells;
  if (envelope) {
    for (int x = from; x <= to; ++x) cells[x].level = v;
  } else {
    for (int x = from; x <= to; ++x) cells[x].hz = v;
  }
}

static int curve_value(int y, int envelope, int full) {
  return envelope ? envelope_value(y, full) : pitch_value(y);
}

static void fill_curve(tnz_context *context, const tnz_curve *c, int unit, int envelope, int full) {
  for (int i = 0; i < 7; ++i) {
    const int x1 = c->point[i].x * unit, x2 = c->point[i + 1].x * unit;
    const int y1 = c->point[i].y, y2 = c->point[i + 1].y;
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

static int clamped_length(const tnz_record *p) {
  return p->length > (uint32_t)TNZ_MAX_LENGTH ? TNZ_MAX_LENGTH : (int)p->length;
}

void tnz_fill_curves(tnz_context *context, const tnz_record *p) {
  context->fill_length = clamped_length(p);
  const tnz_cell initial = {1, 0};
  for (int i = 0; i < context->fill_length; ++i) context->cells[i] = initial;
  const int unit = (int)(p->length / 100); /* samples per percent */
  fill_curve(context, &p->envelope, unit, 1, full_scale(p));
  fill_curve(context, &p->pitch, unit, 0, full_scale(p));
}

/* Lowers each cell's level (envelope) or frequency (pitch) by a periodic
 * offset in percent. */
static void vary_curve(tnz_context *context, tnz_random *random, const tnz_curve *c, int envelope,
                       int full, int frequency, int length) {
  if (c->varfreq == 0 || c->varprop == 0) return;
  const double vf = c->varfreq, prop = c->varprop;
  const double step = prop / vf;
  const double half = (frequency / vf) * 0.5; /* samples in half a cycle */
  double depth = 0, offset = 0, increment = 0, half_counter = 0;
  int cycle = 0;
  int new_cycle = 1, first_half = 1;
  for (int i = 0; i < length; ++i) {
    if (new_cycle) {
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
      new_cycle = 0;
      if (c->vartype <= 2) {
        offset = 0;
      } else if (c->vartype == 3) {
        offset = depth;
      }
    }
    switch (c->vartype) {
      case 0:
        offset = first_half ? offset + increment : offset - increment;
        break;
      case 1:
        offset = first_half ? depth : 0;
        break;
      case 2:
        offset += increment / 2;
        break;
      case 3:
        offset -= increment / 2;
        break;
      default:
        break;
    }
    if (!first_half && offset < 0) offset = 0;

    tnz_cell *cell = &context->cells[i];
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

    if (++half_counter > half) {
      half_counter = 0;
      if (first_half) {
        first_half = 0;
      } else {
        first_half = 1;
        new_cycle = 1;
      }
    }
  }
}

void tnz_vary_curves(tnz_context *context, tnz_random *random, const tnz_record *p) {
  const int length = clamped_length(p);
  vary_curve(context, random, &p->envelope, 1, full_scale(p), p->frequency, length);
  vary_curve(context, random, &p->pitch, 0, full_scale(p), p->frequency, length);
}
