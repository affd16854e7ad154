// TEMPORARY placeholders so the program links while the sound model is being
// written; the sound-model work deletes this file.
#include "wave.h"

const double dblmaxval = 32767.0;
s_wave_cell *wcontain = nullptr;
void wave_srand(unsigned int) {}
int wave_rand() { return 0; }
double wave_base(signed char, double) { return 0.0; }
double wave_function(signed char, double) { return 0.0; }
double wave_modifier(signed char, double, signed char) { return 0.0; }
bool allocate_wcontain() { return true; }
void envelope_callback(BITMAP *, int, int, int) {}
void pitch_callback(BITMAP *, int, int, int) {}
void fill_curves(const s_wave_parameter &) {}
void vary_curves(const s_wave_parameter &) {}
SAMPLE *generate_sound(s_wave_parameter) { return nullptr; }
SAMPLE *make_test_waveform(s_wave_parameter) { return nullptr; }
SAMPLE *make_test_envelope(s_wave_parameter) { return nullptr; }
SAMPLE *make_test_pitch(s_wave_parameter) { return nullptr; }
