// The program's random generator: one library generator for the whole
// program, seeded once at start-up (or per input by tnzrender).
#include "wave.h"

const double dblmaxval = 32767.0;

namespace {
tnz_random generator = TNZ_RANDOM_INIT;  // as the C library's rand() before any srand()
}  // namespace

tnz_random *wave_random() {
  return &generator;
}

void wave_srand(unsigned int seed) {
  tnz_random_seed(&generator, seed);
}

int wave_rand() {
  return tnz_random_next(&generator);
}
