// The record's display lists and value tables; its defaults and validation
// are the library's.
#include <cstring>

#include "wave.h"

char SLST_WAVEBASE[23][26] = {"Sine",
                              "Sawtooth",
                              "Random",
                              "Hyperbolic Sine",
                              "Arc Tangent",
                              "-- Empty --",
                              "Tangent",
                              "Hyperbolic Tangent",
                              "Bessel j0",
                              "Bessel j1",
                              "Bessel y0",
                              "Bessel y1",
                              "Square Root",
                              "e exponent X-1",
                              "Floor",
                              "Float Pnt. Remainder",
                              "-- Empty --",
                              "I Logarithm B",
                              "Double Exponential",
                              "Logarithm",
                              "Logarithm base 10",
                              "Power 3",
                              "Round Integer"};
char SLST_WAVEFUNCTION[23][26] = {"None",           "Sine",          "Cosine",
                                  "Tangent",        "Arc Sine",      "Arc Cosine",
                                  "Arc Tangent",    "Floor",         "Square Root",
                                  "Scale X by 2",   "Power of 3",    "Power of 4",
                                  "Logarithm",      "Logarithm 1+X", "Multiply by Random",
                                  "e exponent X-1", "Exponential",   "Error Approximation",
                                  "Cubic Root",     "Bessel j0",     "Bessel j1",
                                  "Bessel y0",      "Bessel y1"};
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

}  // namespace

char *flst_wavebase(int index, int *count) {
  return list_row(SLST_WAVEBASE, index, count);
}
char *flst_wavefunction(int index, int *count) {
  return list_row(SLST_WAVEFUNCTION, index, count);
}
char *flst_wavefilter(int index, int *count) {
  return list_row(SLST_WAVEFILTER, index, count);
}
char *flst_deformspeed(int index, int *count) {
  return list_row(SLST_DEFORMSPEED, index, count);
}
char *flst_deformtype(int index, int *count) {
  return list_row(SLST_DEFORMTYPE, index, count);
}
char *flst_ampvartype(int index, int *count) {
  return list_row(SLST_AMPVARTYPE, index, count);
}
char *flst_frevartype(int index, int *count) {
  return list_row(SLST_FREVARTYPE, index, count);
}
char *flst_zlinetype(int index, int *count) {
  return list_row(SLST_ZLINETYPE, index, count);
}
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
  tnz_record_reset(p);
}

void validate_wave_parameter(s_wave_parameter *p) {
  tnz_record_validate(p);
}

uint32_t seconds_to_samples(double seconds, int frequency) {
  return tnz_seconds_to_samples(seconds, frequency);
}
