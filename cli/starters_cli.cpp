// tnzrender --preset KIND and --mutate: every new record is written with its
// sound. The records are all made first, from one stream of the generator
// seeded by the run's seed; then each WAV is rendered after seeding the
// generator with that seed again, so `tnzrender -s SEED NAME.tnz` gives the
// same WAV from the written record.
#include "starters_cli.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct s_made {
  std::string label;   // what stderr names: the kind or the input file
  std::string input;   // the input file for --mutate; empty for --preset
  std::string folder;  // where the pair goes without -o: "" or the input's folder with "/"
  std::string name;    // file name without extension
  tnz_record record;
};

// What a context and a sample buffer are needed for: making records (the
// starters check what they make by rendering it) and rendering them.
struct s_renderer {
  tnz_context *context;
  std::vector<unsigned char> samples;  // room for the longest sound
};

// "dir/boom.tnz" -> "boom"; a leading dot is no extension.
std::string stem(const std::string &path) {
  const size_t slash = path.rfind('/');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

std::string folder_of(const std::string &path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// "out/x.wav" -> "out/x.tnz": the record beside a WAV named by -o.
std::string record_beside(const std::string &wav) {
  const size_t slash = wav.rfind('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = wav.rfind('.');
  const std::string bare = dot != std::string::npos && dot > base ? wav.substr(0, dot) : wav;
  return bare + ".tnz";
}

// NAME, or NAME-001 ... with as many digits as the count needs (three at least).
std::string variant_name(const std::string &name, int count, int index) {
  if (count == 1) return name;
  const size_t digits = std::max<size_t>(3, std::to_string(count).size());
  std::string number = std::to_string(index);
  return name + "-" + std::string(digits - std::min(digits, number.size()), '0') + number;
}

// Writes one pair; false (after a line on stderr) when it fails.
bool write_pair(s_renderer *r, const s_made &m, const std::string &tnz, const std::string &wav,
                unsigned int seed) {
  const char *who = m.label.c_str();
  if (tnz == wav) {
    std::fprintf(stderr, "tnzrender: %s: the record and the sound would both be %s\n", who,
                 wav.c_str());
    return false;
  }
  if (!m.input.empty() && (same_file(m.input, tnz) || same_file(m.input, wav))) {
    std::fprintf(stderr, "tnzrender: %s: the output %s would replace the input\n", who,
                 same_file(m.input, tnz) ? tnz.c_str() : wav.c_str());
    return false;
  }
  int cause = 0;
  tnz_result result = tnz_record_write_file(&m.record, tnz.c_str(), &cause);
  if (result != TNZ_OK) {
    std::fprintf(stderr, "tnzrender: %s: cannot write %s: %s\n", who, tnz.c_str(),
                 write_failure(result, cause).c_str());
    return false;
  }
  tnz_random random;
  tnz_random_seed(&random, seed);  // as `tnzrender -s SEED NAME.tnz` seeds before rendering
  tnz_sound sound;
  result = tnz_render(r->context, &random, &m.record, TNZ_SIGNED, r->samples.data(),
                      r->samples.size(), &sound);
  if (result != TNZ_OK) {
    std::fprintf(stderr, "tnzrender: %s: cannot render: %s\n", who, tnz_result_message(result));
    return false;
  }
  result = tnz_wav_to_file(&sound, wav.c_str(), &cause);
  if (result != TNZ_OK)
    std::fprintf(stderr, "tnzrender: %s: cannot write %s: %s\n", who, wav.c_str(),
                 write_failure(result, cause).c_str());
  return result == TNZ_OK;
}

std::string kind_list() {
  std::string list;
  for (int k = 0; k < TNZ_STARTER_KINDS; ++k) {
    if (k) list += k + 1 == TNZ_STARTER_KINDS ? " or " : ", ";
    list += tnz_starter_name(static_cast<tnz_starter>(k));
  }
  return list;
}

}  // namespace

int run_starters(const s_render_options &opts) {
  const bool preset = !opts.preset.empty();
  if (preset && opts.mutate) return usage_error("--preset and --mutate do not go together");
  if (!preset && !opts.mutate) return usage_error("--count needs --preset or --mutate");
  if (opts.info) return usage_error("--info does not go with --preset or --mutate");
  const int kind = preset ? tnz_starter_by_name(opts.preset.c_str()) : -1;
  if (preset && kind < 0)
    return usage_error("unknown kind '" + opts.preset + "' for --preset (" + kind_list() + ")");
  if (preset && !opts.inputs.empty()) return usage_error("--preset takes no input file");
  const int count = opts.count ? opts.count : 1;
  const size_t outputs = static_cast<size_t>(count) * (preset ? 1 : opts.inputs.size());
  if (outputs > 1 && !opts.output.empty() && !is_folder(opts.output))
    return usage_error("with several outputs, --output must name an existing folder");

  s_renderer renderer{tnz_context_create(), {}};
  if (!renderer.context) {
    std::fprintf(stderr, "tnzrender: not enough memory for the work buffer\n");
    return 1;
  }
  renderer.samples.resize(2 * static_cast<size_t>(TNZ_MAX_LENGTH));
  const unsigned int seed =
      opts.has_seed ? opts.seed : static_cast<unsigned int>(std::time(nullptr));
  if (!opts.has_seed) std::fprintf(stderr, "tnzrender: seed %u (repeat with -s %u)\n", seed, seed);

  // Every record first: rendering reseeds the generator, which would
  // otherwise make the next record from the same draws.
  bool any_failed = false;
  std::vector<s_made> made;
  tnz_random random;
  tnz_starter_seed(&random, seed);
  if (preset) {
    for (int i = 1; i <= count; ++i) {
      s_made m{opts.preset, "", "", variant_name(opts.preset, count, i), {}};
      tnz_starter_make(renderer.context, &random, static_cast<tnz_starter>(kind),
                       opts.bits ? opts.bits : 16, opts.rate ? opts.rate : 44100, &m.record);
      if (opts.has_seconds) apply_overrides(opts, &m.record);  // bits and rate are in already
      made.push_back(m);
    }
  } else {
    for (const std::string &input : opts.inputs) {
      tnz_record source;
      std::memset(&source, 0, sizeof source);
      if (tnz_record_read_file(&source, input.c_str(), nullptr) != TNZ_OK) {
        std::fprintf(stderr, "tnzrender: %s: %s\n", input.c_str(), load_failure(input).c_str());
        any_failed = true;
        continue;
      }
      apply_overrides(opts, &source);
      for (int i = 1; i <= count; ++i) {
        s_made m{input, input, folder_of(input), variant_name(stem(input) + "-mut", count, i), {}};
        tnz_record_mutate(renderer.context, &random, &source, &m.record);
        made.push_back(m);
      }
    }
  }

  written_outputs written;
  const bool into_folder = !opts.output.empty() && is_folder(opts.output);
  std::string folder = opts.output;
  if (into_folder && folder.back() != '/') folder += '/';
  for (const s_made &m : made) {
    std::string tnz, wav;
    if (opts.output.empty()) {
      wav = m.folder + m.name + ".wav", tnz = m.folder + m.name + ".tnz";
    } else if (into_folder) {
      wav = folder + m.name + ".wav", tnz = folder + m.name + ".tnz";
    } else {
      wav = opts.output, tnz = record_beside(opts.output);
    }
    const bool tnz_seen = written.has(tnz), wav_seen = written.has(wav);
    if (tnz_seen || wav_seen) {
      std::fprintf(stderr, "tnzrender: %s: %s was already written by an earlier input\n",
                   m.label.c_str(), tnz_seen ? tnz.c_str() : wav.c_str());
      any_failed = true;
      continue;
    }
    if (!write_pair(&renderer, m, tnz, wav, seed)) any_failed = true;
    written.add(tnz);
    written.add(wav);
  }
  tnz_context_destroy(renderer.context);
  return any_failed ? 1 : 0;
}
