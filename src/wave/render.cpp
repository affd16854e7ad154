// The renderer: the library renders a record into a new Allegro sample in
// its unsigned format, with the program's generator and work buffer.
#include "wave.h"

SAMPLE *generate_sound(s_wave_parameter p) {
  // Any record renders safely, also one loaded from a damaged file: the copy
  // is brought into range first (a valid record stays as it is).
  validate_wave_parameter(&p);
  if (!allocate_wcontain()) return nullptr;
  SAMPLE *sample = create_sample(p.bitrate, p.stereo, p.frequency, static_cast<int>(p.length));
  if (!sample) return nullptr;
  if (tnz_render(wave_context(), wave_random(), &p, TNZ_UNSIGNED, sample->data,
                 tnz_render_bytes(&p), nullptr) != TNZ_OK) {
    destroy_sample(sample);
    return nullptr;
  }
  return sample;
}

int generate_sound_head(s_wave_parameter p, void *out, int count) {
  if (!allocate_wcontain() || count <= 0) return 0;
  validate_wave_parameter(&p);
  tnz_sound sound;
  // The caller's buffer holds `count` values of the record's format.
  const size_t room = static_cast<size_t>(count) * (p.bitrate == 16 ? 2 : 1);
  if (tnz_render_head(wave_context(), wave_random(), &p, TNZ_UNSIGNED, out, room,
                      static_cast<uint32_t>(count), &sound) != TNZ_OK)
    return 0;
  return static_cast<int>(sound.length);
}

bool measure_sound(const s_wave_parameter &p, s_sound_levels *levels) {
  if (!allocate_wcontain()) return false;
  tnz_levels measured;
  if (tnz_measure(wave_context(), wave_random(), &p, &measured) != TNZ_OK) return false;
  levels->peak = measured.peak;
  levels->rms = measured.rms;
  levels->clipped = measured.clipped;
  return true;
}
