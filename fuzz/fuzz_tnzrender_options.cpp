// tnzrender's command line: the bytes are split at NUL bytes into arguments.
// Besides staying within memory, a parse must give either a usable set of
// options or a reason, never a value the renderer cannot take.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "options.h"

namespace {

void fail(const char *what) {
  std::fprintf(stderr, "fuzz_tnzrender_options: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<std::string> args{"tnzrender"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (size > 0) args.push_back(current);

  // Exactly argc entries, each its own heap block of its exact size (a short
  // std::string keeps its text inline), so a read past an argument's end or
  // past the last argument is caught.
  std::vector<std::unique_ptr<char[]>> blocks;
  std::vector<const char *> argv;
  for (const std::string &a : args) {
    blocks.emplace_back(new char[a.size() + 1]);
    std::memcpy(blocks.back().get(), a.c_str(), a.size() + 1);
    argv.push_back(blocks.back().get());
  }

  s_render_options opts;
  std::string error;
  const bool ok = parse_render_options(static_cast<int>(argv.size()), argv.data(), &opts, &error);
  if (!ok) {
    if (error.empty()) fail("refused without a reason");
    return 0;
  }
  if (!error.empty()) fail("accepted with a reason");
  if (opts.bits != 0 && opts.bits != 8 && opts.bits != 16) fail("bit depth outside 8 or 16");
  if (opts.rate != 0 && opts.rate != 11025 && opts.rate != 22050 && opts.rate != 44100)
    fail("rate outside 11025, 22050, 44100");
  if (opts.has_seconds && !(std::isfinite(opts.seconds) && opts.seconds >= 0))
    fail("seconds negative or not finite");
  if (opts.inputs.empty() && !opts.help && !opts.version && opts.preset.empty())
    fail("no input accepted");
  return 0;
}
