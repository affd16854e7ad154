// The parameter file (.tnz: the 112-byte record) and the WAV export, written
// by the library (safe replacement: a temporary file renamed over the
// target). 0 on success, 1 on failure with errno telling the cause.
#include <cerrno>

#include "wave.h"

int save_to_tnz(s_wave_parameter record, char *path) {
  if (!path) return 1;
  int cause = 0;
  const tnz_result r = tnz_record_write_file(&record, path, &cause);
  errno = cause;
  return r == TNZ_OK ? 0 : 1;
}

int load_from_tnz(s_wave_parameter *record, char *path) {
  if (!record || !path) return 1;
  int cause = 0;
  const tnz_result r = tnz_record_read_file(record, path, &cause);
  if (r == TNZ_ERR_IO) errno = cause;
  return r == TNZ_OK ? 0 : 1;
}

int export_to_wav(SAMPLE *sample, char *path) {
  if (!sample || !path || !sample->data) return 1;
  if (sample->bits != 8 && sample->bits != 16) return 1;
  // The library checks what fits a WAV file; a length beyond 32 bits does not.
  if (sample->len > 0xFFFFFFFFul) return 1;
  tnz_sound sound;
  sound.data = sample->data;
  sound.format = TNZ_UNSIGNED;  // Allegro keeps samples unsigned
  sound.bits = sample->bits;
  sound.frequency = static_cast<uint32_t>(sample->freq);
  sound.length = static_cast<uint32_t>(sample->len);
  int cause = 0;
  const tnz_result r = tnz_wav_to_file(&sound, path, &cause);
  errno = cause;
  return r == TNZ_OK ? 0 : 1;
}
