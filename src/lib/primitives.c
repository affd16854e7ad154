/* The wave primitives: base wave, function modifier and filter modifier.
 * Each is a single dispatch on the row of its list; values outside a
 * function's domain (NaN, infinities) are returned as the maths library gives
 * them, and the renderer decides what to make of them. */
#define _DEFAULT_SOURCE /* j0, j1, y0, y1 */
#include <math.h>

#include "internal.h"

/* One draw scaled to -1..1. */
static double random_unit(tnz_random *random) {
  return 2.0 * tnz_random_next(random) / TNZ_DBLMAXVAL - 1.0;
}

double tnz_wave_base(tnz_random *random, signed char kind, double x) {
  /* Tested as an unsigned byte so that every negative index is unknown too. */
  switch ((unsigned char)kind) {
    case 0:
      return sin(x);
    case 1:
      return x / 3.14 - 1.0;
    case 2:
      return random_unit(random);
    case 3:
      return sinh(x);
    case 4:
      return atan(x);
    case 5:
      return 0.0;
    case 6:
      return tan(x);
    case 7:
      return tanh(x);
    case 8:
      return j0(x);
    case 9:
      return j1(x);
    case 10:
      return y0(x);
    case 11:
      return y1(x);
    case 12:
      return sqrt(x);
    case 13:
      return pow(2.718281828, x) - 1.0;
    case 14:
      return floor(x);
    case 15:
      return fmod(x, 1.0);
    case 16:
      return 0.0;
    case 17:
      return (double)ilogb(x);
    case 18:
      return ldexp(x, 1);
    case 19:
      return log(x);
    case 20:
      return log10(x);
    case 21:
      return pow(x, 3.0);
    case 22:
      return rint(x);
    default:
      return 0.0;
  }
}

double tnz_wave_function(tnz_random *random, signed char kind, double x) {
  switch ((unsigned char)kind) {
    case 0:
      return x;
    case 1:
      return sin(x);
    case 2:
      return cos(x);
    case 3:
      return tan(x);
    case 4:
      return asin(x);
    case 5:
      return acos(x);
    case 6:
      return atan(x);
    case 7:
      return floor(x);
    case 8:
      return sqrt(x);
    case 9:
      return scalbln(x, 2);
    case 10:
      return pow(x, 3.0);
    case 11:
      return pow(x, 4.0);
    case 12:
      return log(x);
    case 13:
      return log1p(x);
    case 14:
      return x * random_unit(random);
    case 15:
      return pow(2.718281828, x) - 1.0;
    case 16:
      return exp(x);
    case 17:
      return erf(x);
    case 18:
      return cbrt(x);
    case 19:
      return j0(x);
    case 20:
      return j1(x);
    case 21:
      return y0(x);
    case 22:
      return y1(x);
    default:
      return 0.0;
  }
}

double tnz_wave_modifier(tnz_random *random, signed char kind, double x, signed char flag) {
  /* NaN compares neither below nor above anything, so rows 2, 3, 5 and 9
   * pass it on (row 5 turns it into 0.0, as zero is). */
  switch ((unsigned char)kind) {
    case 0:
      return x;
    case 1:
      return fabs(x);
    case 2:
      return x < 0 ? 0.0 : x;
    case 3:
      return x > 0 ? 0.0 : x;
    case 4:
      return flag == 1 ? -x : x;
    case 5:
      if (x > 0) return x - 1.0;
      if (x < 0) return x + 1.0;
      return 0.0;
    case 6:
      return 2 * x;
    case 7:
      return x * 0.5;
    case 8:
      return x + random_unit(random);
    case 9:
      if (x > 0 && x < 0.5) return 0.5;
      if (x > -0.5 && x < 0) return -0.5;
      return x;
    default:
      return 0.0;
  }
}
