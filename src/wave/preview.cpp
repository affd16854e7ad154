// The preview renders behind the graphs: each keeps one block of the record
// and replaces the others with neutral values, always at 8 bits.
#include "wave.h"

namespace {

// Full level as an envelope, a steady 260 Hz as a pitch.
s_curve_parameter flat_curve() {
  s_curve_parameter c{};
  const int16_t xs[8] = {0, 15, 30, 45, 60, 75, 90, 100};
  for (int i = 0; i < 8; ++i) c.point[i] = s_curve_point{xs[i], 50};
  return c;
}

void neutral_format(s_wave_parameter *p) {
  p->bitrate = 8;
  p->stereo = 0;
}

// cos(sin(phase)): a steady wave without noise, deformation or cut.
void neutral_waveform(s_wave_parameter *p) {
  p->basewave = 0;
  p->filter = 0;
  p->function = 2;
  p->deformlevel = 0;
  p->deformtype = 0;
  p->deformspeed = 0;  // validation makes it 1
  p->wcutfreq = 0;
  p->wcutlength = 0;
  p->wavecuttype = 0;
}

SAMPLE *render_validated(s_wave_parameter p) {
  validate_wave_parameter(&p);
  return generate_sound(p);
}

// The curve filling and variation of a render, without its samples.
int curves_only(s_wave_parameter p, int stride) {
  validate_wave_parameter(&p);
  if (!allocate_wcontain()) return 0;
  fill_curves(p, WCONTAIN_CELLS, stride);
  vary_curves(p, WCONTAIN_CELLS, stride);
  return static_cast<int>(p.length);
}

s_wave_parameter test_waveform(s_wave_parameter p) {
  neutral_format(&p);
  p.envelope = flat_curve();
  p.pitch = flat_curve();
  return p;
}

s_wave_parameter test_envelope(s_wave_parameter p) {
  neutral_format(&p);
  neutral_waveform(&p);
  p.pitch = flat_curve();
  return p;
}

s_wave_parameter test_pitch(s_wave_parameter p) {
  neutral_format(&p);
  neutral_waveform(&p);
  p.envelope = flat_curve();
  return p;
}

}  // namespace

SAMPLE *make_test_waveform(s_wave_parameter p) {
  return render_validated(test_waveform(p));
}

SAMPLE *make_test_envelope(s_wave_parameter p) {
  return render_validated(test_envelope(p));
}

SAMPLE *make_test_pitch(s_wave_parameter p) {
  return render_validated(test_pitch(p));
}

int make_test_waveform_head(s_wave_parameter p, unsigned char *out, int count) {
  return generate_sound_head(test_waveform(p), out, count);
}

int make_test_length(s_wave_parameter p) {
  validate_wave_parameter(&p);
  return static_cast<int>(p.length);
}

int make_test_envelope_curves(s_wave_parameter p, int stride) {
  return curves_only(test_envelope(p), stride);
}

int make_test_pitch_curves(s_wave_parameter p, int stride) {
  return curves_only(test_pitch(p), stride);
}
