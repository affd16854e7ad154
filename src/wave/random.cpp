// The program's random generator. The C library's rand() on this system
// returns up to 2147483647, while every formula of the model is written for
// draws of 0..32767; this is the classic portable rand() recurrence instead.
#include "wave.h"

const double dblmaxval = 32767.0;

namespace {
uint32_t rand_state = 1;  // the C library's seed before any srand()
}  // namespace

void wave_srand(unsigned int seed) {
  rand_state = seed;
}

int wave_rand() {
  rand_state = rand_state * 1103515245u + 12345u;
  return static_cast<int>((rand_state / 65536u) % 32768u);
}
