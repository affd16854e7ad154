// tnzrender: renders parameter files to WAV files without a window or a
// sound card. Each input fails or succeeds on its own; the exit status sums
// them up (0 all rendered, 1 any failed, 2 usage error). It links
// libtonzeka only: no Allegro, no X11 or sound libraries to load at start-up.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "options.h"
#include "panels.h"
#include "starters_cli.h"
#include "tonzeka.h"

namespace {

const char *const VERSION = "tnzrender 1.2.0, file ver. TNZ1";

}  // namespace

bool is_folder(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A file by device and inode, so two spellings of one path are one file.
typedef std::pair<dev_t, ino_t> file_id;

bool identify(const std::string &path, file_id *id) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  *id = file_id(st.st_dev, st.st_ino);
  return true;
}

bool same_file(const std::string &a, const std::string &b) {
  file_id ia, ib;
  return identify(a, &ia) && identify(b, &ib) && ia == ib;
}

void written_outputs::add(const std::string &path) {
  file_id id;
  if (identify(path, &id)) ids_.insert(id);
}

bool written_outputs::has(const std::string &path) const {
  file_id id;
  return identify(path, &id) && ids_.count(id) != 0;
}

// Standard output is buffered: a write error (a full disk, a closed pipe)
// may show only when it is flushed, and must not pass as success.
int finish_stdout(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "tnzrender: cannot write standard output: %s\n",
                 std::strerror(errno ? errno : EIO));
    return 1;
  }
  return status;
}

namespace {

// "dir/name.tnz" -> "name.wav" (or "dir/name.wav" with keep_folder). Only
// the last component's extension is replaced; a leading dot is no extension.
std::string wav_name(const std::string &input, bool keep_folder) {
  const size_t slash = input.rfind('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  std::string name = input.substr(base);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  name += ".wav";
  return keep_folder ? input.substr(0, base) + name : name;
}

std::string output_for(const s_render_options &opts, const std::string &input) {
  if (opts.output.empty()) return wav_name(input, true);
  if (!is_folder(opts.output)) return opts.output;
  std::string folder = opts.output;
  if (folder.back() != '/') folder += '/';
  return folder + wav_name(input, false);
}

}  // namespace

// Why a file is not a parameter file, in a user's words. Opened without
// waiting: a named pipe that has just delivered a short input has no writer
// left, and a blocking open would wait for one forever.
std::string load_failure(const std::string &path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  close(fd);
  if (is_folder(path)) return "is a folder";
  return "not a TNZ1 parameter file (wrong signature or shorter than 112 bytes)";
}

void apply_overrides(const s_render_options &opts, tnz_record *p) {
  if (!opts.bits && !opts.rate && !opts.has_seconds) return;
  if (opts.bits) p->bitrate = static_cast<int8_t>(opts.bits);
  if (opts.rate) p->frequency = static_cast<uint16_t>(opts.rate);
  tnz_record_validate(p);  // settles the frequency the length is counted in
  if (opts.has_seconds) {
    p->length = tnz_seconds_to_samples(opts.seconds, p->frequency);
    tnz_record_validate(p);
  }
}

std::string write_failure(tnz_result result, int cause) {
  if (result == TNZ_ERR_IO) return cause ? std::strerror(cause) : "write failed";
  return tnz_result_message(result);
}

int usage_error(const std::string &reason) {
  std::fprintf(stderr, "tnzrender: %s\n%s\nTry 'tnzrender --help' for more information.\n",
               reason.c_str(), RENDER_USAGE);
  return 2;
}

int main(int argc, char **argv) {
  // A size limit fails a write instead of ending the run; an ending signal
  // leaves no temporary file behind.
  tnz_files_guard_signals(1);
  s_render_options opts;
  std::string error;
  if (!parse_render_options(argc, argv, &opts, &error)) return usage_error(error);
  if (opts.help) {
    std::fputs(RENDER_HELP, stdout);
    return finish_stdout(0);
  }
  if (opts.version) {
    std::printf("%s\n", VERSION);
    return finish_stdout(0);
  }
  if (!opts.preset.empty() || opts.mutate || opts.count) return run_starters(opts);
  if (!opts.info && opts.inputs.size() > 1 && !opts.output.empty() && !is_folder(opts.output))
    return usage_error("with several inputs, --output must name an existing folder");

  // One context and one sample buffer, made once for the longest sound.
  tnz_context *context = nullptr;
  std::vector<unsigned char> samples;
  tnz_random random = TNZ_RANDOM_INIT;
  if (!opts.info) {
    context = tnz_context_create();
    if (!context) {
      std::fprintf(stderr, "tnzrender: not enough memory for the work buffer\n");
      return 1;
    }
    samples.resize(2 * static_cast<size_t>(TNZ_MAX_LENGTH));
    // Without --seed, every run differs, as in the program.
    if (!opts.has_seed) tnz_random_seed(&random, static_cast<uint32_t>(std::time(nullptr)));
  }

  bool any_failed = false;
  written_outputs written;  // the outputs of earlier inputs
  bool first = true;
  for (const std::string &input : opts.inputs) {
    tnz_record record;
    std::memset(&record, 0, sizeof record);
    if (tnz_record_read_file(&record, input.c_str(), nullptr) != TNZ_OK) {
      std::fprintf(stderr, "tnzrender: %s: %s\n", input.c_str(), load_failure(input).c_str());
      any_failed = true;
      continue;
    }
    apply_overrides(opts, &record);

    if (opts.info) {
      std::printf("%s%s\n", first ? "" : "\n", input.c_str());
      print_panels(stdout, record);
      first = false;
      continue;
    }

    const std::string output = output_for(opts, input);
    if (same_file(input, output)) {
      std::fprintf(stderr, "tnzrender: %s: the output %s would replace the input\n", input.c_str(),
                   output.c_str());
      any_failed = true;
      continue;
    }
    if (written.has(output)) {
      std::fprintf(stderr, "tnzrender: %s: %s was already written by an earlier input\n",
                   input.c_str(), output.c_str());
      any_failed = true;
      continue;
    }
    // Reseeded per input, so a file renders the same bytes alone or in a batch.
    if (opts.has_seed) tnz_random_seed(&random, opts.seed);
    tnz_sound sound;
    const tnz_result rendered =
        tnz_render(context, &random, &record, TNZ_SIGNED, samples.data(), samples.size(), &sound);
    if (rendered != TNZ_OK) {
      std::fprintf(stderr, "tnzrender: %s: cannot render: %s\n", input.c_str(),
                   tnz_result_message(rendered));
      any_failed = true;
      continue;
    }
    int cause = 0;
    const tnz_result result = tnz_wav_to_file(&sound, output.c_str(), &cause);
    if (result != TNZ_OK) {
      std::fprintf(stderr, "tnzrender: %s: cannot write %s: %s\n", input.c_str(), output.c_str(),
                   write_failure(result, cause).c_str());
      any_failed = true;
    } else {
      written.add(output);
    }
  }
  tnz_context_destroy(context);
  return opts.info ? finish_stdout(any_failed ? 1 : 0) : any_failed ? 1 : 0;
}
