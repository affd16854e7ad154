// tnzrender's option parser: short options with a separate or attached value
// (-o out.wav, -oout.wav), long options with a separate value or "=value",
// and "--" to end the options.
#include "options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

// The three command forms; the first three lines of RENDER_HELP repeat them word for word, so a
// change here belongs there too.
const char *const RENDER_USAGE =
    "usage: tnzrender [options] FILE.tnz...\n"
    "       tnzrender --preset KIND [--count N] [options]\n"
    "       tnzrender --mutate [--count N] [options] FILE.tnz...";

const char *const RENDER_HELP =
    "usage: tnzrender [options] FILE.tnz...\n"
    "       tnzrender --preset KIND [--count N] [options]\n"
    "       tnzrender --mutate [--count N] [options] FILE.tnz...\n"
    "Renders parameter files to mono PCM WAV files, or makes new sounds (a record and\n"
    "its WAV file each) from a kind or as small changes of existing records.\n"
    "\n"
    "  -o, --output PATH     output file (one input) or existing folder (any number of inputs);\n"
    "                        default: each input beside itself with its extension replaced by "
    ".wav\n"
    "  -s, --seed N          seed the random generator, so a sound with random parts renders the\n"
    "                        same bytes every time (default: seeded from the clock)\n"
    "  -b, --bits 8|16       override the record's bit depth\n"
    "  -r, --rate 11025|22050|44100\n"
    "                        override the record's sampling frequency (Hz)\n"
    "  -l, --seconds S       override the record's length (0.1 to 10 seconds; counted in\n"
    "                        samples as the settings dialog does, the fraction dropped)\n"
    "  -i, --info            print each record's settings as the main form shows them;\n"
    "                        render nothing\n"
    "      --preset KIND     make a sound of a kind: pickup, laser, explosion, powerup, hit,\n"
    "                        jump, blip or random; writes KIND.tnz and KIND.wav\n"
    "                        (16 bits, 44100 Hz unless -b, -r are given)\n"
    "      --mutate          make a small variation of each input: boom.tnz gives\n"
    "                        boom-mut.tnz and boom-mut.wav beside it\n"
    "      --count N         make N variants (1 to 1000), named NAME-001, NAME-002, ...\n"
    "                        With --preset and --mutate, -o names an existing folder or, for\n"
    "                        one sound, the WAV file (the record goes beside it as .tnz);\n"
    "                        without -s the seed is printed on stderr, and every WAV is what\n"
    "                        'tnzrender -s SEED NAME.tnz' renders from its record.\n"
    "  -h, --help            print this help\n"
    "      --version         print the version\n"
    "\n"
    "An overridden record is validated before it is rendered. Exit status: 0 when every\n"
    "input was rendered, 1 when any failed or standard output could not be written,\n"
    "2 for a usage error.\n";

namespace {

// Each kind is handled by exactly one case in apply().
enum option_kind {
  OPT_OUTPUT,
  OPT_SEED,
  OPT_BITS,
  OPT_RATE,
  OPT_SECONDS,
  OPT_INFO,
  OPT_PRESET,
  OPT_MUTATE,
  OPT_COUNT,
  OPT_HELP,
  OPT_VERSION
};

struct s_option_name {
  // find_letter() never matches an entry whose letter is 0.
  char letter;  // 0: long form only
  const char *word;
  option_kind kind;
  bool takes_value;
};

// Lookups return the first match, so each letter and word must appear once; version, preset,
// mutate and count have no short form.
const s_option_name OPTION_NAMES[] = {
    {'o', "output", OPT_OUTPUT, true},   {'s', "seed", OPT_SEED, true},
    {'b', "bits", OPT_BITS, true},       {'r', "rate", OPT_RATE, true},
    {'l', "seconds", OPT_SECONDS, true}, {'i', "info", OPT_INFO, false},
    {'h', "help", OPT_HELP, false},      {0, "version", OPT_VERSION, false},
    {0, "preset", OPT_PRESET, true},     {0, "mutate", OPT_MUTATE, false},
    {0, "count", OPT_COUNT, true},
};

// Decimal digits only: no sign, no blanks, no hexadecimal.
bool parse_unsigned(const std::string &text, unsigned long long limit, unsigned long long *value) {
  // The overflow test below is what keeps v at or under limit; the length cap only bounds the
  // loop.
  if (text.empty() || text.size() > 20) return false;
  unsigned long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const unsigned d = static_cast<unsigned>(c - '0');
    // v * 10 + d <= limit exactly when v <= (limit - d) / 10 in integer division. With limit 1000,
    // "1000" passes (100 <= 100) and "1001" fails (100 > 99).
    if (v > (limit - d) / 10) return false;
    v = v * 10 + d;
  }
  *value = v;
  return true;
}

// Digits with at most one decimal point ("2", "0.5", ".5", "3."); no
// exponent, sign, infinity or NaN.
bool parse_seconds(const std::string &text, double *value) {
  // The characters are checked before the length, so any sign, blank or letter is refused at once.
  bool digit = false;
  int points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  // A lone "." has no digit and "1.2.3" has two points, so both are refused; with no sign allowed,
  // the result is never negative, and its range is left to record validation.
  if (!digit || points > 1 || text.size() > 64) return false;
  *value = std::strtod(text.c_str(), nullptr);
  return true;
}

bool apply(const s_option_name &name, const std::string &value, s_render_options *opts,
           std::string *error) {
  // Messages always name the long form, even when the short letter was typed.
  const std::string shown = std::string("--") + name.word;
  unsigned long long n = 0;
  switch (name.kind) {
    case OPT_OUTPUT:
      if (value.empty()) {
        *error = "empty path for " + shown;
        return false;
      }
      opts->output = value;
      return true;
    case OPT_SEED:
      // The limit is the 32-bit unsigned maximum, so the cast to unsigned int below keeps every
      // accepted value.
      if (!parse_unsigned(value, 4294967295ull, &n)) {
        *error = "bad number for " + shown + ": '" + value + "' (0 to 4294967295)";
        return false;
      }
      opts->has_seed = true;
      opts->seed = static_cast<unsigned int>(n);
      return true;
    case OPT_BITS:
      // A limit of 16 refuses longer numbers early; only 8 and 16 pass the second test.
      if (!parse_unsigned(value, 16, &n) || (n != 8 && n != 16)) {
        *error = "bad number for " + shown + ": '" + value + "' (8 or 16)";
        return false;
      }
      opts->bits = static_cast<int>(n);
      return true;
    case OPT_RATE:
      // Only the three listed rates pass; for example, 48000 fails the limit of 44100 and 20000
      // fails the list.
      if (!parse_unsigned(value, 44100, &n) || (n != 11025 && n != 22050 && n != 44100)) {
        *error = "bad number for " + shown + ": '" + value + "' (11025, 22050 or 44100)";
        return false;
      }
      opts->rate = static_cast<int>(n);
      return true;
    case OPT_SECONDS:
      // parse_seconds() writes opts->seconds only on success.
      if (!parse_seconds(value, &opts->seconds)) {
        *error = "bad number for " + shown + ": '" + value + "' (seconds, like 2 or 0.5)";
        return false;
      }
      opts->has_seconds = true;
      return true;
    case OPT_INFO:
      opts->info = true;
      return true;
    case OPT_PRESET:
      opts->preset = value;  // the kinds are the sound model's; tnzrender checks the name
      if (value.empty()) {
        *error = "empty kind for " + shown;
        return false;
      }
      return true;
    case OPT_MUTATE:
      opts->mutate = true;
      return true;
    case OPT_COUNT:
      // Zero is refused because count 0 means that --count was not given.
      if (!parse_unsigned(value, 1000, &n) || n < 1) {
        *error = "bad number for " + shown + ": '" + value + "' (1 to 1000)";
        return false;
      }
      opts->count = static_cast<int>(n);
      return true;
    case OPT_HELP:
      opts->help = true;
      return true;
    case OPT_VERSION:
      opts->version = true;
      return true;
  }
  // Reached only for a kind value that has no case above.
  return false;
}

const s_option_name *find_letter(char letter) {
  for (const s_option_name &n : OPTION_NAMES)
    if (n.letter && n.letter == letter) return &n;
  return nullptr;
}

// The match is exact, with no abbreviations: "--out" is an unknown option.
const s_option_name *find_word(const std::string &word) {
  for (const s_option_name &n : OPTION_NAMES)
    if (word == n.word) return &n;
  return nullptr;
}

}  // namespace

bool parse_render_options(int argc, const char *const *argv, s_render_options *opts,
                          std::string *error) {
  *opts = s_render_options();
  error->clear();
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    // A null entry becomes an empty string, which is then taken as an input, because it is shorter
    // than two characters.
    const std::string arg = argv[i] ? argv[i] : "";
    // A lone "-" is a file name like any other.
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      opts->inputs.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }

    const s_option_name *name = nullptr;
    std::string value;
    bool has_value = false;
    if (arg[1] == '-') {
      // The name runs to the first "=", and the rest is the value: "--output=a=b" gives "a=b", and
      // "--=x" looks up an empty word, which is unknown.
      const size_t eq = arg.find('=');
      name = find_word(arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2));
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
        has_value = true;
      }
      // Even an empty value is refused for a flag: "--info=" is an error.
      if (name && has_value && !name->takes_value) {
        *error = "option --" + std::string(name->word) + " takes no value";
        return false;
      }
    } else {
      name = find_letter(arg[1]);
      // An attached value: "-oout.wav" gives "out.wav".
      if (name && arg.size() > 2) {
        // Dropping the name makes the check below report "-ix" as an unknown option.
        if (!name->takes_value) name = nullptr;  // "-ix": flags do not combine
        value = arg.substr(2);
        has_value = true;
      }
    }
    if (!name) {
      *error = "unknown option '" + arg + "'";
      return false;
    }
    // The next argument is taken as the value whatever it looks like: "-o -x" sets the output to
    // "-x", and "-o --" sets it to "--" without ending the options.
    if (name->takes_value && !has_value) {
      if (i + 1 >= argc || !argv[i + 1]) {
        *error = "option '" + arg + "' needs a value";
        return false;
      }
      // Advancing i keeps the value from also being read as an input.
      value = argv[++i];
    }
    if (!apply(*name, value, opts, error)) return false;
  }
  // --mutate or --count alone still needs an input; --help, --version and --preset do not.
  if (opts->inputs.empty() && !opts->help && !opts->version && opts->preset.empty()) {
    *error = "no input file";
    return false;
  }
  return true;
}
