// Command-line options of tnzrender. The parser touches no file and needs
// no sound model, so a fuzz target can drive it alone.
#pragma once

#include <string>
#include <vector>

struct s_render_options {
  std::string output;  // file (one input) or folder; empty: beside each input
  bool has_seed = false;
  unsigned int seed = 0;  // random generator seed, 0..4294967295
  int bits = 0;           // 8 or 16; 0 keeps the record's
  int rate = 0;           // Hz: 11025, 22050 or 44100; 0 keeps the record's
  bool has_seconds = false;
  double seconds = 0.0;  // sound length, s, >= 0 (validation limits it)
  bool info = false;     // print the settings, render nothing
  std::string preset;    // --preset KIND: make a record of that kind; empty: none
  bool mutate = false;   // --mutate: make mutations of the inputs
  int count = 0;         // --count N, 1..1000 variants; 0: not given (one)
  bool help = false;
  bool version = false;
  std::vector<std::string> inputs;
};

extern const char *const RENDER_USAGE;  // the one-line usage
extern const char *const RENDER_HELP;   // the full option list

// Fills *opts from argv[1..argc-1]. Returns true, or false with a one-line
// reason in *error for a usage error (unknown option, missing value, bad
// number, no input file unless --help, --version or --preset was given).
bool parse_render_options(int argc, const char *const *argv, s_render_options *opts,
                          std::string *error);
