// The parameter file (.tnz: the 112-byte record) and the WAV export, written
// by the library: the file is replaced safely (see tonzeka.h), with the
// signal guard on, as the program writes from one thread. 0 on success, 1 on
// failure with errno telling the cause.
#include <cerrno>
#include <cstring>

#include "wave.h"

namespace {

// errno for a failed write: the system's cause, or FILE_REFUSED_LINK.
int cause_of(tnz_result result, int os_error) {
  if (result == TNZ_ERR_LINK) return FILE_REFUSED_LINK;
  return os_error ? os_error : EIO;
}

}  // namespace

int save_to_tnz(s_wave_parameter record, char *path) {
  if (!path) return 1;
  tnz_files_guard_signals(1);
  int os_error = 0;
  const tnz_result r = tnz_record_write_file(&record, path, &os_error);
  errno = r == TNZ_OK ? 0 : cause_of(r, os_error);
  return r == TNZ_OK ? 0 : 1;
}

int load_from_tnz(s_wave_parameter *record, char *path) {
  if (!record || !path) return 1;
  int os_error = 0;
  const tnz_result r = tnz_record_read_file(record, path, &os_error);
  if (r == TNZ_ERR_IO) errno = os_error;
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
  tnz_files_guard_signals(1);
  int os_error = 0;
  const tnz_result r = tnz_wav_to_file(&sound, path, &os_error);
  if (r == TNZ_ERR_ARGUMENT) return 1;
  errno = r == TNZ_OK ? 0 : cause_of(r, os_error);
  return r == TNZ_OK ? 0 : 1;
}

const char *file_error_text(int cause) {
  if (cause == FILE_REFUSED_LINK) return tnz_result_message(TNZ_ERR_LINK);
  return std::strerror(cause);
}
