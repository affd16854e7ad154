// The three preview graphs: the waveform trace, the rendered envelope and
// pitch as bars, and the eight-point curves drawn over them.
#include <algorithm>
#include <cstdlib>

#include "app.h"

namespace {

const int GRAPH_W = 200, GRAPH_H = 100;  // pixels of every preview surface
const int PREVIEW_WAIT_MS = 1000;        // a preview sample holds one second at 11025 Hz
const int PREVIEW_PAN = 128;             // centre
const int PREVIEW_PITCH = 1000;          // play_sample's normal speed

// Set while a parameter dialog's graph shows its preview instead of wparam.
bool graphs_show_preview = false;

// Signed value of sample k (full scale 127 or 32767) from the player's
// unsigned format.
int sample_value(const SAMPLE *s, int k) {
  if (s->bits == 16) return static_cast<const unsigned short *>(s->data)[k] - 32768;
  return static_cast<const unsigned char *>(s->data)[k] - 128;
}

// Start and end level of a segment from its point form; any unknown form,
// the byte read as signed, is flat at 0.
void segment_levels(int pointformtype, int y_from, int y_to, int *a, int *b) {
  switch (static_cast<signed char>(pointformtype)) {
    case 0:
      *a = y_from;
      *b = y_to;
      break;
    case 1:
      *a = y_from;
      *b = y_from;
      break;
    case 2:
      *a = y_from;
      *b = 0;
      break;
    case 3:
      *a = 0;
      *b = y_to;
      break;
    default:
      *a = 0;
      *b = 0;
      break;
  }
}

// Column step through the work buffer: one cell per column, 0 for samples
// shorter than the graph (every column then shows the first cell).
int cell_step(const SAMPLE *s) {
  int step = static_cast<short>(s->len / GRAPH_W);
  // A sample longer than the work buffer cannot come from a render; never
  // index outside the buffer for one.
  return (step < 0 || (GRAPH_W - 1) * step >= WCONTAIN_CELLS) ? 0 : step;
}

}  // namespace

void draw_waveform(SAMPLE *s) {
  if (!bbmp_waveform) return;
  clear_to_color(bbmp_waveform, makecol(0, 0, 0));
  line(bbmp_waveform, 0, 50, 200, 50, makecol(150, 150, 150));
  if (!s || (s->bits != 8 && s->bits != 16)) return;
  int full = s->bits == 16 ? 32767 : 127;
  int shown = s->len < static_cast<unsigned long>(GRAPH_W) ? static_cast<int>(s->len) : GRAPH_W;
  int green = makecol(50, 255, 50);
  for (int i = 1; i < shown; ++i) {
    int y0 = 50 - sample_value(s, i - 1) * 50 / full;
    int y1 = 50 - sample_value(s, i) * 50 / full;
    line(bbmp_waveform, i - 1, y0, i, y1, green);
  }
}

void draw_envelopeform(SAMPLE *s) {
  if (!bbmp_envelope) return;
  clear_to_color(bbmp_envelope, makecol(0, 0, 0));
  hline(bbmp_envelope, 0, 50, 200, makecol(150, 150, 150));
  if (!s || !wcontain) return;
  int full = s->bits == 16 ? 32767 : 127;
  int step = cell_step(s);
  for (int c = 0; c < GRAPH_W; ++c) {
    int h = wcontain[c * step].level * 50 / full;
    // Rows outside the surface would be clipped anyway; skipping them keeps
    // the colour arguments in range.
    int top = std::max(50 - h, 0), bottom = std::min(49 + h, GRAPH_H - 1);
    for (int r = top; r <= bottom; ++r) {
      int e = std::abs(r - 50);
      putpixel(bbmp_envelope, c, r, makecol(3 * e, 3 * e, e + 200));
    }
  }
}

void draw_envelope(s_wave_parameter p) {
  if (!bbmp_envelope) return;
  const s_curve_point *pt = p.envelope.point;
  int white = makecol(255, 255, 255);
  for (int i = 0; i < 7; ++i) {
    int a, b;
    segment_levels(p.envelope.pointformtype, pt[i].y, pt[i + 1].y, &a, &b);
    int x0 = 2 * pt[i].x, x1 = 2 * pt[i + 1].x, y = pt[i].y;
    line(bbmp_envelope, x0, 50 - a, x1, 50 - b, white);
    rect(bbmp_envelope, x0 - 1, 49 - y, x0 + 1, 51 - y, white);
    line(bbmp_envelope, x0, 49 + a, x1, 49 + b, white);
    rect(bbmp_envelope, x0 - 1, 48 + y, x0 + 1, 50 + y, white);
  }
  int xh = 2 * pt[7].x, yh = pt[7].y;
  rect(bbmp_envelope, xh - 2, 49 - yh, xh, 51 - yh, white);
  rect(bbmp_envelope, xh - 2, 48 + yh, xh, 50 + yh, white);
}

void draw_pitchform(SAMPLE *s) {
  if (!bbmp_pitch) return;
  clear_to_color(bbmp_pitch, makecol(0, 0, 0));
  if (!s || !wcontain) return;
  int step = cell_step(s);
  for (int c = 0; c < GRAPH_W; ++c) {
    int t = 200 - (wcontain[c * step].hz - 10) / 5;
    // j below -1 only reaches rows above the surface.
    for (int j = std::max(t, -1); j <= 199; ++j) {
      int k = (200 - j) / 2;
      putpixel(bbmp_pitch, c, j / 2, makecol(k + 150, k + 50, k + 50));
    }
  }
}

void draw_pitch(s_wave_parameter p) {
  if (!bbmp_pitch) return;
  const s_curve_point *pt = p.pitch.point;
  int white = makecol(255, 255, 255);
  for (int i = 0; i < 7; ++i) {
    int a, b;
    segment_levels(p.pitch.pointformtype, pt[i].y, pt[i + 1].y, &a, &b);
    int x0 = 2 * pt[i].x, x1 = 2 * pt[i + 1].x, y = pt[i].y;
    line(bbmp_pitch, x0, (200 - a) / 2, x1, (200 - b) / 2, white);
    rect(bbmp_pitch, x0 - 1, (199 - y) / 2, x0 + 1, (201 - y) / 2, white);
  }
  int xh = 2 * pt[7].x, yh = pt[7].y;
  rect(bbmp_pitch, xh - 2, (199 - yh) / 2, xh, (201 - yh) / 2, white);
}

bool play_preview(const s_wave_parameter &scratch, SAMPLE *(*render)(s_wave_parameter),
                  const std::function<void(SAMPLE *)> &draw, bitmap_object &view) {
  SAMPLE *sound = render(scratch);
  if (!sound) return false;
  draw(sound);
  graphs_show_preview = true;
  // The pointer is hidden while painting so that it leaves no stale picture
  // behind when it moves during the wait.
  scare_mouse();
  view.send_message(MSG_DRAW);
  unscare_mouse();
  play_sample(sound, gsld_main_volume.position(), PREVIEW_PAN, PREVIEW_PITCH, 0);
  rest(PREVIEW_WAIT_MS);
  destroy_sample(sound);
  return true;
}

void end_preview() {
  if (graphs_show_preview) draw_main_bitmap(wparam);
}

void draw_main_bitmap(s_wave_parameter p) {
  graphs_show_preview = false;
  // Only what the graphs show is computed: the waveform preview's first 200
  // values, and the work-buffer cells that the envelope and pitch graphs
  // read, from the previews' curves without their samples. The drawing
  // operations get them through a sample header of the preview's depth that
  // owns no more data than that. A preview that cannot be made (no work
  // buffer) leaves its graph empty rather than showing a stale picture; the
  // curves come from the record alone.
  unsigned char head[GRAPH_W];
  SAMPLE preview{};
  preview.bits = 8;
  preview.data = head;
  preview.len = static_cast<unsigned long>(make_test_waveform_head(p, head, GRAPH_W));
  draw_waveform(preview.len > 0 ? &preview : nullptr);

  // The envelope and pitch graphs read only the length and the depth, and
  // only the cells of their columns.
  preview.data = nullptr;
  preview.len = static_cast<unsigned long>(make_test_length(p));
  const int stride = std::max(cell_step(&preview), 1);
  preview.len = static_cast<unsigned long>(make_test_envelope_curves(p, stride));
  draw_envelopeform(preview.len > 0 ? &preview : nullptr);
  draw_envelope(p);

  preview.len = static_cast<unsigned long>(make_test_pitch_curves(p, stride));
  draw_pitchform(preview.len > 0 ? &preview : nullptr);
  draw_pitch(p);

  gbmp_main_waveform.redraw();
  gbmp_main_envelope.redraw();
  gbmp_main_pitch.redraw();
}
