// The wave primitives, drawing from the program's generator.
#include "internal.h"
#include "wave.h"

double wave_base(signed char kind, double x) {
  return tnz_wave_base(wave_random(), kind, x);
}

double wave_function(signed char kind, double x) {
  return tnz_wave_function(wave_random(), kind, x);
}

double wave_modifier(signed char kind, double x, signed char flag) {
  return tnz_wave_modifier(wave_random(), kind, x, flag);
}
