// The preview renders behind the graphs: each keeps one block of the record
// and replaces the others with neutral values, always at 8 bits.
#include "wave.h"

namespace {

SAMPLE *render_preview(tnz_preview kind, const s_wave_parameter &p) {
  s_wave_parameter preview;
  if (tnz_preview_record(kind, &p, &preview) != TNZ_OK) return nullptr;
  return generate_sound(preview);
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
