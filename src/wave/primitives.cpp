// The wave primitives: base wave, function modifier and filter modifier. Each
// is a single dispatch on the row of its display list; values outside a
// function's domain (NaN, infinities) are returned as the maths library gives
// them, and the renderer decides what to make of them.
#include <cmath>

#include "wave.h"

namespace {
// One draw scaled to -1..1.
double random_unit() {
  return 2.0 * wave_rand() / dblmaxval - 1.0;
}
}  // namespace

double wave_base(signed char kind, double x) {
  // Tested as an unsigned byte so that every negative index is unknown too.
  switch (static_cast<unsigned char>(kind)) {
    case 0:
      return std::sin(x);
    case 1:
      return x / 3.14 - 1.0;
    case 2:
      return random_unit();
    case 3:
      return std::sinh(x);
    case 4:
      return std::atan(x);
    case 5:
      return 0.0;
    case 6:
      return std::tan(x);
    case 7:
      return std::tanh(x);
    case 8:
      return j0(x);
    case 9:
      return j1(x);
    case 10:
      return y0(x);
    case 11:
      return y1(x);
    case 12:
      return std::sqrt(x);
    case 13:
      return std::pow(2.718281828, x) - 1.0;
    case 14:
      return std::floor(x);
    case 15:
      return std::fmod(x, 1.0);
    case 16:
      return 0.0;
    case 17:
      return static_cast<double>(std::ilogb(x));
    case 18:
      return std::ldexp(x, 1);
    case 19:
      return std::log(x);
    case 20:
      return std::log10(x);
    case 21:
      return std::pow(x, 3.0);
    case 22:
      return std::rint(x);
    default:
      return 0.0;
  }
}

double wave_function(signed char kind, double x) {
  switch (static_cast<unsigned char>(kind)) {
    case 0:
      return x;
    case 1:
      return std::sin(x);
    case 2:
      return std::cos(x);
    case 3:
      return std::tan(x);
    case 4:
      return std::asin(x);
    case 5:
      return std::acos(x);
    case 6:
      return std::atan(x);
    case 7:
      return std::floor(x);
    case 8:
      return std::sqrt(x);
    case 9:
      return std::scalbln(x, 2);
    case 10:
      return std::pow(x, 3.0);
    case 11:
      return std::pow(x, 4.0);
    case 12:
      return std::log(x);
    case 13:
      return std::log1p(x);
    case 14:
      return x * random_unit();
    case 15:
      return std::pow(2.718281828, x) - 1.0;
    case 16:
      return std::exp(x);
    case 17:
      return std::erf(x);
    case 18:
      return std::cbrt(x);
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

double wave_modifier(signed char kind, double x, signed char flag) {
  // NaN compares neither below nor above anything, so rows 2, 3, 5 and 9
  // pass it on (row 5 turns it into 0.0, as zero is).
  switch (static_cast<unsigned char>(kind)) {
    case 0:
      return x;
    case 1:
      return std::fabs(x);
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
      return x + random_unit();
    case 9:
      if (x > 0 && x < 0.5) return 0.5;
      if (x > -0.5 && x < 0) return -0.5;
      return x;
    default:
      return 0.0;
  }
}
