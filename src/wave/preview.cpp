// The preview renders behind the graphs: each keeps one block of the record
// and replaces the others with neutral values, always at 8 bits.
#include "wave.h"

namespace {

s_wave_parameter preview_record(tnz_preview kind, const s_wave_parameter &p) {
  s_wave_parameter preview = p;
  tnz_preview_record(kind, &p, &preview);
  return preview;
}

SAMPLE *render_preview(tnz_preview kind, const s_wave_parameter &p) {
  return generate_sound(preview_record(kind, p));
}

// The curve filling and variation of a render, without its samples.
int curves_only(tnz_preview kind, const s_wave_parameter &p, int stride) {
  if (!allocate_wcontain()) return 0;
  const s_wave_parameter preview = preview_record(kind, p);
  tnz_render_curves(wave_context(), wave_random(), &preview, stride);
  return static_cast<int>(preview.length);
}

}  // namespace

SAMPLE *make_test_waveform(s_wave_parameter p) {
  return render_preview(TNZ_PREVIEW_WAVEFORM, p);
}

SAMPLE *make_test_envelope(s_wave_parameter p) {
  return render_preview(TNZ_PREVIEW_ENVELOPE, p);
}

SAMPLE *make_test_pitch(s_wave_parameter p) {
  return render_preview(TNZ_PREVIEW_PITCH, p);
}

int make_test_waveform_head(s_wave_parameter p, unsigned char *out, int count) {
  return generate_sound_head(preview_record(TNZ_PREVIEW_WAVEFORM, p), out, count);
}

int make_test_length(s_wave_parameter p) {
  validate_wave_parameter(&p);
  return static_cast<int>(p.length);
}

int make_test_envelope_curves(s_wave_parameter p, int stride) {
  return curves_only(TNZ_PREVIEW_ENVELOPE, p, stride);
}

int make_test_pitch_curves(s_wave_parameter p, int stride) {
  return curves_only(TNZ_PREVIEW_PITCH, p, stride);
}
