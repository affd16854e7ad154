// Two threads, each with its own context and generator, render a table of
// records (random parts included) over and over and must produce exactly
// the bytes one thread produced alone: samples, cells and WAV bytes. Also
// built with ThreadSanitizer. Uses the library only; exits 1 on a mismatch.
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "tonzeka.h"

namespace {

struct s_result {
  std::vector<unsigned char> samples;
  std::vector<tnz_cell> cells;
  std::vector<unsigned char> wav;
};

std::vector<tnz_record> records() {
  std::vector<tnz_record> v;
  for (int i = 0; i < 6; ++i) {
    tnz_record r;
    tnz_record_reset(&r);
    r.bitrate = i % 2 ? 16 : 8;
    r.frequency = static_cast<uint16_t>(tnz_frequency_value(i % 3));
    r.length = r.frequency / 4;
    r.basewave = static_cast<uint8_t>(i == 0 ? 2 : i * 3);  // row 2 draws random numbers
    r.function = static_cast<uint8_t>(i % 2 ? 14 : 1);      // 14 multiplies by random
    r.filter = 8;                                           // adds random
    r.deformlevel = 20;
    r.deformspeed = 4;
    r.deformtype = 2;
    r.wcutfreq = 5;
    r.wcutlength = 40;
    r.wavecuttype = 5;
    r.ampvarprop = 30;
    r.ampvartype = 1;
    r.frevarprop = 10;
    r.zlinelevel = 10;
    r.envelope.point[3].y = static_cast<int16_t>(-10 * i);
    r.envelope.varfreq = 4;
    r.envelope.varprop = 50;
    r.envelope.varvartype = 5;
    r.pitch.point[5].y = static_cast<int16_t>(30 * i);
    r.pitch.varfreq = 3;
    r.pitch.varprop = 40;
    r.pitch.varvartype = 5;
    v.push_back(r);
  }
  return v;
}

bool render(tnz_context *ctx, const tnz_record &r, unsigned seed, tnz_format format,
            s_result *out) {
  tnz_random rng;
  tnz_random_seed(&rng, seed);
  out->samples.assign(tnz_render_bytes(&r), 0);
  tnz_sound sound;
  if (tnz_render(ctx, &rng, &r, format, out->samples.data(), out->samples.size(), &sound) != TNZ_OK)
    return false;
  const tnz_cell *cells = tnz_context_cells(ctx);
  out->cells.assign(cells, cells + sound.length);
  out->wav.assign(tnz_wav_bytes(&sound), 0);
  return tnz_wav_to_memory(&sound, out->wav.data(), out->wav.size(), nullptr) == TNZ_OK;
}

bool same(const s_result &a, const s_result &b) {
  return a.samples == b.samples && a.wav == b.wav && a.cells.size() == b.cells.size() &&
         std::memcmp(a.cells.data(), b.cells.data(), a.cells.size() * sizeof(tnz_cell)) == 0;
}

const int ROUNDS = 3;
const tnz_format FORMATS[2] = {TNZ_UNSIGNED, TNZ_SIGNED};

// Renders every record in both formats, ROUNDS times, in the given order;
// counts the results that differ from the expected ones.
void worker(const std::vector<tnz_record> *recs, const std::vector<s_result> *expected,
            bool backwards, int *mismatches) {
  tnz_context *ctx = tnz_context_create();
  if (!ctx) {
    *mismatches = -1;
    return;
  }
  const int n = static_cast<int>(recs->size());
  for (int round = 0; round < ROUNDS; ++round) {
    for (int k = 0; k < n; ++k) {
      const int i = backwards ? n - 1 - k : k;
      for (int f = 0; f < 2; ++f) {
        s_result got;
        if (!render(ctx, (*recs)[i], 100u + i, FORMATS[f], &got) ||
            !same(got, (*expected)[2 * i + f]))
          ++*mismatches;
      }
    }
  }
  tnz_context_destroy(ctx);
}

}  // namespace

int main() {
  const std::vector<tnz_record> recs = records();
  std::vector<s_result> expected(2 * recs.size());
  tnz_context *ctx = tnz_context_create();
  if (!ctx) return 1;
  for (size_t i = 0; i < recs.size(); ++i)
    for (int f = 0; f < 2; ++f)
      if (!render(ctx, recs[i], 100u + static_cast<unsigned>(i), FORMATS[f],
                  &expected[2 * i + f])) {
        std::fprintf(stderr, "record %zu: the render failed\n", i);
        return 1;
      }
  tnz_context_destroy(ctx);

  int mismatches[2] = {0, 0};
  std::thread a(worker, &recs, &expected, false, &mismatches[0]);
  std::thread b(worker, &recs, &expected, true, &mismatches[1]);
  a.join();
  b.join();
  for (int t = 0; t < 2; ++t) {
    if (mismatches[t] != 0) {
      std::fprintf(stderr, "thread %d: %d renders differ from one thread's\n", t, mismatches[t]);
      return 1;
    }
  }
  std::printf("2 threads x %d rounds x %zu records x 2 formats: same bytes as one thread\n", ROUNDS,
              recs.size());
  return 0;
}
