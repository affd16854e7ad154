// The program's work buffer: the cells of its one library context, made
// once; the curve steps and the point callbacks work on it.
#include "internal.h"
#include "wave.h"

s_wave_cell *wcontain = nullptr;

namespace {
tnz_context *context = nullptr;
}  // namespace

bool allocate_wcontain() {
  if (!context && (context = tnz_context_create())) wcontain = tnz_context_cells(context);
  return context != nullptr;
}

tnz_context *wave_context() {
  return context;
}

void envelope_callback(BITMAP *, int x, int y, int) {
  if (context) tnz_store_level(context, x, y);
}

void pitch_callback(BITMAP *, int x, int y, int) {
  if (context) tnz_store_hz(context, x, y);
}

void fill_curves(const s_wave_parameter &p, int cells, int stride) {
  if (allocate_wcontain()) tnz_fill_curves(context, &p, cells, stride);
}

void vary_curves(const s_wave_parameter &p, int cells, int stride) {
  if (allocate_wcontain()) tnz_vary_curves(context, wave_random(), &p, cells, stride);
}
