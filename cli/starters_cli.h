// tnzrender's --preset and --mutate: new records and their sounds, written in
// pairs (NAME.tnz, NAME.wav). The file rules are tnzrender's own, shared
// from tnzrender.cpp.
#pragma once

#include <sys/types.h>

#include <set>
#include <string>
#include <utility>

#include "options.h"
#include "tonzeka.h"

// Runs a --preset or --mutate command line; returns the exit status (0 all
// written, 1 any failed, 2 usage error).
int run_starters(const s_render_options &opts);

// From tnzrender.cpp.
bool is_folder(const std::string &path);
bool same_file(const std::string &a, const std::string &b);
// The outputs a run has written, by device and inode: two spellings of one
// file are one output.
class written_outputs {
 public:
  void add(const std::string &path);
  bool has(const std::string &path) const;

 private:
  std::set<std::pair<dev_t, ino_t>> ids_;
};
std::string load_failure(const std::string &path);
void apply_overrides(const s_render_options &opts, tnz_record *p);
int usage_error(const std::string &reason);  // prints the reason and the usage; returns 2
// The cause of a failed write in a user's words: the system's (errno in
// `cause`) or the library's.
std::string write_failure(tnz_result result, int cause);
