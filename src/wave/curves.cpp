// The work buffer and the expansion of the envelope and pitch curves into it:
// initial values, the seven segments of each curve drawn with do_line, then
// the periodic variations.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "wave.h"

s_wave_cell *wcontain = nullptr;

namespace {

// Samples of the sound being filled; the callbacks store nothing beyond it.
int fill_length = 0;  // 0..WCONTAIN_CELLS
// Only every fill_stride-th cell from cell 0 need be right; the rest may
// hold anything.
int fill_stride = 1;

const int PITCH_MAX_HZ = 1010;  // 5 x 200 + 10

int full_scale(const s_wave_parameter &p) {
  return p.bitrate == 16 ? 32767 : 127;
}

// Stored level of an envelope y: truncated toward zero.
int envelope_value(int y, int full) {
  return y * full / 50;
}
// Stored frequency of a pitch y, Hz.
int pitch_value(int y) {
  return 5 * y + 10;
}

// Draws one segment into the cells. A level segment meets each x once with
// the same value whichever way do_line runs, so it is stored directly: the
// same cells without one callback per cell (most curves are level).
void draw_segment(int x1, int y1, int x2, int y2, bool envelope,
                  void (*callback)(BITMAP *, int, int, int)) {
  if (y1 != y2) {
    do_line(screen, x1, y1, x2, y2, 0, callback);
    return;
  }
  int from = x1 < x2 ? x1 : x2, to = x1 < x2 ? x2 : x1;
  if (from < 0) from = 0;
  if (to > fill_length - 1) to = fill_length - 1;
  const int16_t v = static_cast<int16_t>(y1);
  const int stride = fill_stride;
  if (stride > 1) from = (from + stride - 1) / stride * stride;
  if (envelope) {
    for (int x = from; x <= to; x += stride) wcontain[x].level = v;
  } else {
    for (int x = from; x <= to; x += stride) wcontain[x].hz = v;
  }
}

void fill_curve(const s_curve_parameter &c, int unit, bool envelope, int full,
                void (*callback)(BITMAP *, int, int, int)) {
  auto value = [&](int y) { return envelope ? envelope_value(y, full) : pitch_value(y); };
  for (int i = 0; i < 7; ++i) {
    const int x1 = c.point[i].x * unit, x2 = c.point[i + 1].x * unit;
    const int y1 = c.point[i].y, y2 = c.point[i + 1].y;
    // A segment wholly past the cells being filled would store nothing.
    if (x1 >= fill_length && x2 >= fill_length) continue;
    switch (c.pointformtype) {
      case 0:
        draw_segment(x1, value(y1), x2, value(y2), envelope, callback);
        break;
      case 1:
        draw_segment(x1, value(y1), x2, value(y1), envelope, callback);
        break;
      case 2:
        draw_segment(x1, value(y1), x2, value(0), envelope, callback);
        break;
      case 3:
        draw_segment(x1, value(0), x2, value(y2), envelope, callback);
        break;
      default:
        return;  // an unknown form draws nothing: initial values stay
    }
  }
}

// Lowers one cell's level (envelope) or frequency (pitch) by `offset` percent.
void vary_cell(s_wave_cell &cell, bool envelope, int full, double offset) {
  const int w = envelope ? cell.level : cell.hz;
  int v = w - static_cast<int>(std::trunc(w * offset / 100));
  if (envelope) {
    if (v < 0) v = 0;
    if (v > full) v = full;
    cell.level = static_cast<int16_t>(v);
  } else {
    // A negative frequency stays: the phase then runs backwards.
    if (v == 0) v = 1;
    if (v > PITCH_MAX_HZ) v = PITCH_MAX_HZ;
    if (v < -32767) v = -32767;  // only reachable with an unvalidated record
    cell.hz = static_cast<int16_t>(v);
  }
}

// Samples in a half cycle of a variation: the first whole number above
// `half`.
int64_t samples_per_half(double half) {
  return half < 0 ? 1 : static_cast<int64_t>(std::floor(half)) + 1;
}

// Cycles of a variation that start among the first n samples.
int64_t cycles_started(double half, int64_t n) {
  return (n + 2 * samples_per_half(half) - 1) / (2 * samples_per_half(half));
}

// Lowers each cell's level (envelope) or frequency (pitch) by a periodic
// offset in percent, over the first `cells` of `length` samples; only every
// stride-th cell is changed, the offsets still run through every sample.
void vary_curve(const s_curve_parameter &c, bool envelope, int full, int frequency, int length,
                int cells, int stride) {
  if (c.varfreq == 0 || c.varprop == 0) return;
  const double vf = c.varfreq, prop = c.varprop;
  const double step = prop / vf;
  const double half = (frequency / vf) * 0.5;  // samples in half a cycle
  // A half cycle ends on the first sample that brings its count above half.
  const int64_t half_samples = samples_per_half(half);
  double depth = 0, offset = 0, increment = 0;
  int cycle = 0;
  int64_t next_cell = 0;
  // Cells from `next_cell` up to `end` (excluded) take the offset as it is.
  auto vary_cells_to = [&](int64_t end) {
    for (; next_cell < end; next_cell += stride)
      vary_cell(wcontain[next_cell], envelope, full, offset);
  };
  for (int64_t i = 0; i < cells;) {
    // A new cycle: its depth, and the offset it starts from.
    switch (c.varvartype) {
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
        depth = wave_rand() % c.varprop + 1;
        break;
      default:
        break;
    }
    if (++cycle > vf) cycle = 0;
    increment = depth / half;
    if (c.vartype <= 2) {
      offset = 0;
    } else if (c.vartype == 3) {
      offset = depth;
    }
    for (const bool first_half : {true, false}) {
      const int64_t end = std::min<int64_t>(i + half_samples, cells);
      // The offset moves by `change` per sample ("Triangle", "Incremental",
      // "Decremental"), or is set once for the half; in the second half it
      // never goes below 0.
      double change = 0;
      switch (c.vartype) {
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
      if (c.vartype <= 3 && c.vartype != 1) {
        for (; i < end; ++i) {
          offset += change;
          if (!first_half && offset < 0) offset = 0;
          if (i == next_cell) vary_cells_to(i + 1);
        }
      } else {
        if (!first_half && offset < 0) offset = 0;
        vary_cells_to(end);
        i = end;
      }
    }
  }
  if (c.varvartype == 5 && cells < length) {
    // The "Random" depths of the cycles past the cells are drawn all the
    // same, after those used, so that the samples of a shortened render see
    // the draws of the whole one.
    for (int64_t k = cycles_started(half, cells); k < cycles_started(half, length); ++k)
      wave_rand();
  }
}

}  // namespace

bool allocate_wcontain() {
  if (!wcontain) wcontain = new (std::nothrow) s_wave_cell[WCONTAIN_CELLS];
  return wcontain != nullptr;
}

void envelope_callback(BITMAP *, int x, int y, int) {
  if (x >= 0 && x < fill_length) wcontain[x].level = static_cast<int16_t>(y);
}

void pitch_callback(BITMAP *, int x, int y, int) {
  if (x >= 0 && x < fill_length) wcontain[x].hz = static_cast<int16_t>(y);
}

int curve_cells(const s_wave_parameter &p, int cells) {
  int n = p.length > static_cast<uint32_t>(WCONTAIN_CELLS) ? WCONTAIN_CELLS
                                                           : static_cast<int>(p.length);
  return cells < 0 ? 0 : cells < n ? cells : n;
}

void fill_curves(const s_wave_parameter &p, int cells, int stride) {
  if (!allocate_wcontain()) return;
  fill_length = curve_cells(p, cells);
  fill_stride = stride < 1 ? 1 : stride;
  for (int i = 0; i < fill_length; i += fill_stride) wcontain[i] = s_wave_cell{1, 0};
  const int unit = static_cast<int>(p.length / 100);  // samples per percent
  fill_curve(p.envelope, unit, true, full_scale(p), envelope_callback);
  fill_curve(p.pitch, unit, false, full_scale(p), pitch_callback);
}

void vary_curves(const s_wave_parameter &p, int cells, int stride) {
  if (!allocate_wcontain()) return;
  const int length = curve_cells(p, WCONTAIN_CELLS);
  if (stride < 1) stride = 1;
  vary_curve(p.envelope, true, full_scale(p), p.frequency, length, curve_cells(p, cells), stride);
  vary_curve(p.pitch, false, full_scale(p), p.frequency, length, curve_cells(p, cells), stride);
}
