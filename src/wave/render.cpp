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
