/* The random generator: the classic portable rand() recurrence, draws of
 * 0..32767, which every formula of the model is written for. The state is
 * the caller's, so two renders never share a sequence by accident. */
#include "internal.h"

void tnz_random_seed(tnz_random *random, uint32_t seed) {
  random->state = seed;
}

int tnz_random_next(tnz_random *random) {
  random->state = random->state * 1103515245u + 12345u;
  return (int)((random->state / 65536u) % 32768u);
}
