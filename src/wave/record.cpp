// The record's display lists, value tables, defaults and validation.
#include <cstring>

#include "wave.h"

char SLST_WAVEBASE[23][26] = {
    "Sine",           "Sawtooth",          "Random",        "Hyperbolic Sine",
    "Arc Tangent",    "-- Empty --",       "Tangent",       "Hyperbolic Tangent",
    "Bessel j0",      "Bessel j1",         "Bessel y0",     "Bessel y1",
    "Square Root",    "e exponent X-1",    "Floor",         "Float Pnt. Remainder",
    "-- Empty --",    "I Logarithm B",     "Double Exponential", "Logarithm",
    "Logarithm base 10", "Power 3",        "Round Integer"};
char SLST_WAVEFUNCTION[23][26] = {
    "None",        "Sine",          "Cosine",         "Tangent",
    "Arc Sine",    "Arc Cosine",    "Arc Tangent",    "Floor",
    "Square Root", "Scale X by 2",  "Power of 3",     "Power of 4",
    "Logarithm",   "Logarithm 1+X", "Multiply by Random", "e exponent X-1",
    "Exponential", "Error Approximation", "Cubic Root", "Bessel j0",
    "Bessel j1",   "Bessel y0",     "Bessel y1"};
char SLST_WAVEFILTER[10][26] = {"None",   "Absolute",   "Minimum 0",     "Maximum 0",  "Mirror",
                                "Invert", "Amplify x2", "De-Amplify /2", "Add Random", "Border"};
char SLST_DEFORMSPEED[6][11] = {"None  ", "Very High", "High  ", "Medium", "Low   ", "Very Low"};
char SLST_DEFORMTYPE[3][11] = {"Stable", "Variable", "Random"};
char SLST_AMPVARTYPE[5][16] = {"No Variation", "Random", "Stable", "Opposite", "Max-Min"};
char SLST_FREVARTYPE[3][16] = {"Random", "Raise-Lower", "Max-Min"};
char SLST_ZLINETYPE[3][16] = {"Random", "Raise-Lower", "Max-Min"};
char SLST_ENVPITVARTYPE[4][16] = {"Soft", "Hard", "Sawtooth", "Rev. Sawtooth"};
char SLST_ENVPITVARVARTYPE[6][11] = {"Stable", "Increment", "Decrement",
                                     "Peak",   "Crevace",   "Random"};
char SLST_ENVPITPOINTFORMTYPE[4][16] = {"Slope", "Platform", "Sawtooth", "Rev. Sawtooth"};
char SLST_SETTINGBITRATE[2][9] = {"8 Bits", "16 Bits"};
char SLST_SETTINGFREQUENCY[3][9] = {"11025", "22050", "44100"};

const unsigned char DEFORMSPEED[6] = {1, 2, 4, 8, 16, 32};
const int FREQUENCY[3] = {11025, 22050, 44100};

namespace {

// The list-box protocol shared by every getter. An index the toolkit should
// never ask for answers with an empty row rather than reading past the table.
template <size_t ROWS, size_t WIDTH>
char *list_row(char (&table)[ROWS][WIDTH], int index, int *count) {
  if (index < 0) {
    if (count) *count = static_cast<int>(ROWS);
    return nullptr;
  }
  static char empty[1] = "";
  if (static_cast<size_t>(index) >= ROWS) return empty;
  return table[index];
}

const s_curve_point DEFAULT_POINTS[8] = {{0, 50},  {14, 50}, {28, 50}, {43, 50},
                                         {57, 50}, {71, 50}, {85, 50}, {100, 50}};

void reset_curve(s_curve_parameter *c) {
  std::memcpy(c->point, DEFAULT_POINTS, sizeof DEFAULT_POINTS);
  c->varfreq = 0;
  c->varprop = 0;
  c->vartype = 0;
  c->varvartype = 0;
  c->pointformtype = 0;
}

template <typename T>
void clamp(T *v, T lo, T hi) {
  if (*v < lo) *v = lo;
  if (*v > hi) *v = hi;
}

void validate_point_x(s_curve_parameter *c, int i) {
  int16_t &x = c->point[i].x;
  if (i == 0) {
    clamp<int16_t>(&x, 0, 93);
  } else if (x < c->point[i - 1].x) {
    x = static_cast<int16_t>(c->point[i - 1].x + 1);
  } else if (x > 93 + i) {
    x = static_cast<int16_t>(93 + i);
  }
}

void validate_curve_settings(s_curve_parameter *c) {
  clamp<int16_t>(&c->varfreq, 0, 100);
  clamp<int16_t>(&c->varprop, 0, 100);
  if (c->vartype >= 4) c->vartype = 0;
  if (c->varvartype >= 6) c->varvartype = 0;
  if (c->pointformtype >= 4) c->pointformtype = 0;
}

}  // namespace

char *flst_wavebase(int index, int *count) { return list_row(SLST_WAVEBASE, index, count); }
char *flst_wavefunction(int index, int *count) {
  return list_row(SLST_WAVEFUNCTION, index, count);
}
char *flst_wavefilter(int index, int *count) { return list_row(SLST_WAVEFILTER, index, count); }
char *flst_deformspeed(int index, int *count) {
  return list_row(SLST_DEFORMSPEED, index, count);
}
char *flst_deformtype(int index, int *count) { return list_row(SLST_DEFORMTYPE, index, count); }
char *flst_ampvartype(int index, int *count) { return list_row(SLST_AMPVARTYPE, index, count); }
char *flst_frevartype(int index, int *count) { return list_row(SLST_FREVARTYPE, index, count); }
char *flst_zlinetype(int index, int *count) { return list_row(SLST_ZLINETYPE, index, count); }
char *flst_envpitvartype(int index, int *count) {
  return list_row(SLST_ENVPITVARTYPE, index, count);
}
char *flst_envpitvarvartype(int index, int *count) {
  return list_row(SLST_ENVPITVARVARTYPE, index, count);
}
char *flst_envpitpointformtype(int index, int *count) {
  return list_row(SLST_ENVPITPOINTFORMTYPE, index, count);
}
char *flst_settingbitrate(int index, int *count) {
  return list_row(SLST_SETTINGBITRATE, index, count);
}
char *flst_settingfrequency(int index, int *count) {
  return list_row(SLST_SETTINGFREQUENCY, index, count);
}

void reset_wave_parameter(s_wave_parameter *p) {
  std::memcpy(p->signature, "TNZ1", 4);
  p->bitrate = 8;
  p->stereo = 0;
  p->frequency = 11025;
  p->length = 11025;
  // Offsets 12..29, the whole waveform block, are zero by default; the
  // filler bytes are left as they are.
  std::memset(&p->basewave, 0, offsetof(s_wave_parameter, envelope) -
                                   offsetof(s_wave_parameter, basewave));
  reset_curve(&p->envelope);
  reset_curve(&p->pitch);
}

void validate_wave_parameter(s_wave_parameter *p) {
  if (p->bitrate != 8 && p->bitrate != 16) p->bitrate = 8;
  p->stereo = 0;
  if (p->frequency != 11025 && p->frequency != 22050 && p->frequency != 44100)
    p->frequency = 11025;
  const uint32_t f = p->frequency;
  if (p->length < f / 10) p->length = f / 10;
  if (p->length > 10 * f) p->length = 10 * f;
  if (p->basewave >= 23) p->basewave = 0;
  if (p->function >= 23) p->function = 0;
  if (p->filter >= 10) p->filter = 0;
  clamp<int8_t>(&p->deformlevel, 0, 100);
  switch (p->deformspeed) {
    case 1: case 2: case 4: case 8: case 16: case 32: break;
    default: p->deformspeed = 1;
  }
  if (p->deformtype >= 3) p->deformtype = 0;
  if (p->wcutfreq > 10000) p->wcutfreq = 10000;
  if (p->wcutlength > 5000) p->wcutlength = 5000;
  for (int i = 0; i < 8; ++i) {
    validate_point_x(&p->envelope, i);
    clamp<int16_t>(&p->envelope.point[i].y, -50, 50);
    validate_point_x(&p->pitch, i);
    clamp<int16_t>(&p->pitch.point[i].y, 0, 200);
  }
  validate_curve_settings(&p->envelope);
  validate_curve_settings(&p->pitch);
}

// Seconds times Hz, truncated toward zero, as a sample count. A negative
// duration counts as none (validation then raises it to the minimum) instead
// of wrapping to a huge unsigned length; a product beyond the 32-bit range
// saturates (validation then cuts it to ten seconds).
uint32_t seconds_to_samples(double seconds, int frequency) {
  double samples = seconds * frequency;
  if (!(samples > 0.0)) return 0;
  if (samples >= 4294967295.0) return UINT32_MAX;
  return static_cast<uint32_t>(samples);
}
