// Arbitrary bytes as a parameter file, taken the way the program takes one:
// File-Open loads it without validation, the main form prints its panels and
// draws its three preview graphs, Generate renders it and draws its graph,
// Export writes the WAV file; tnzrender --info prints the same unvalidated
// record as text. Nothing of this may crash, hang, or touch memory outside a
// list, a surface, the work buffer or a sample.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app.h"
#include "panels.h"

namespace {

// A random 32-bit length is nearly always beyond ten seconds, which
// validation turns into the longest sound: four renders of 441000 samples,
// about a second per input under the sanitizers. Such lengths are folded
// below this bound for the renders; a length already in range is rendered
// as it is, so seeds and their mutants still reach the longest sound.
const uint32_t FOLDED_LENGTH = 4411;  // samples

FILE *discard = nullptr;  // /dev/null, for the printed panels
std::string work_dir;     // private temporary folder, removed at exit
std::string tnz_path;
std::string wav_path;

void remove_work_dir() {
  unlink(tnz_path.c_str());
  unlink(wav_path.c_str());
  rmdir(work_dir.c_str());
}

// Allegro without a display, 16-bit surfaces, the work buffer: once per process.
bool set_up() {
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return false;
  set_color_depth(16);
  if (!init_gui()) return false;
  if (!(discard = std::fopen("/dev/null", "w"))) return false;
  const char *tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz_tnzfile.XXXXXX";
  if (!mkdtemp(&pattern[0])) return false;
  work_dir = pattern;
  tnz_path = work_dir + "/input.tnz";
  wav_path = work_dir + "/output.wav";
  std::atexit(remove_work_dir);
  return true;
}

void fail(const char *what) {
  std::fprintf(stderr, "fuzz_tnzfile: %s\n", what);
  std::abort();
}

bool write_file(const std::string &path, const uint8_t *data, size_t size) {
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const bool ready = set_up();
  if (!ready) {
    std::fprintf(stderr, "fuzz_tnzfile: cannot set up Allegro, the surfaces or a temp folder\n");
    std::abort();
  }
  if (!write_file(tnz_path, data, size)) std::abort();

  // Every input sees the same random sequence, so a crash reproduces.
  wave_srand(1);

  s_wave_parameter record;
  reset_wave_parameter(&record);
  if (load_from_tnz(&record, &tnz_path[0]) != 0) return 0;

  draw_main_property(record);
  print_panels(discard, record);

  s_wave_parameter limits = record;
  validate_wave_parameter(&limits);
  if (record.length > limits.length) record.length %= FOLDED_LENGTH;
  draw_main_bitmap(record);

  // Any record renders as its validated copy would, and exports to a file of
  // exactly the size that copy calls for.
  s_wave_parameter expected = record;
  validate_wave_parameter(&expected);
  SAMPLE *sample = generate_sound(record);
  if (!sample) fail("no sample");
  if (sample->bits != expected.bitrate || sample->freq != expected.frequency ||
      sample->len != expected.length)
    fail("the sample is not the validated record's");
  draw_generate(sample);
  if (export_to_wav(sample, &wav_path[0]) != 0) fail("the export failed");
  const unsigned long data_bytes = sample->len * (sample->bits / 8);
  struct stat st;
  if (stat(wav_path.c_str(), &st) != 0 ||
      static_cast<unsigned long>(st.st_size) != 44 + data_bytes + (data_bytes & 1))
    fail("the WAV file has the wrong size");
  destroy_sample(sample);
  return 0;
}
