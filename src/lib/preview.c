/* The preview records behind the graphs: each keeps one block of the record
 * and replaces the others with neutral values, always at 8 bits. */
#include "internal.h"

/* Full level as an envelope, a steady 260 Hz as a pitch. */
static tnz_curve flat_curve(void) {
  static const int16_t xs[8] = {0, 15, 30, 45, 60, 75, 90, 100};
  tnz_curve c = {0};
  for (int i = 0; i < 8; ++i) {
    c.point[i].x = xs[i];
    c.point[i].y = 50;
  }
  return c;
}

/* cos(sin(phase)): a steady wave without noise, deformation or cut. */
static void neutral_waveform(tnz_record *p) {
  p->basewave = 0;
  p->filter = 0;
  p->function = 2;
  p->deformlevel = 0;
  p->deformtype = 0;
  p->deformspeed = 0; /* validation makes it 1 */
  p->wcutfreq = 0;
  p->wcutlength = 0;
  p->wavecuttype = 0;
}

tnz_result tnz_preview_record(tnz_preview preview, const tnz_record *record, tnz_record *out) {
  if (!record || !out) return TNZ_ERR_ARGUMENT;
  tnz_record p = *record;
  p.bitrate = 8;
  p.stereo = 0;
  switch (preview) {
    case TNZ_PREVIEW_WAVEFORM:
      p.envelope = flat_curve();
      p.pitch = flat_curve();
      break;
    case TNZ_PREVIEW_ENVELOPE:
      neutral_waveform(&p);
      p.pitch = flat_curve();
      break;
    case TNZ_PREVIEW_PITCH:
      neutral_waveform(&p);
      p.envelope = flat_curve();
      break;
    default:
      return TNZ_ERR_ARGUMENT;
  }
  tnz_record_validate(&p);
  *out = p;
  return TNZ_OK;
}
