// The main form's four text panels as lines of text, for tnzrender --info.
#pragma once

#include <cstdio>

#include "wave.h"

// Prints the general, waveform, envelope and pitch panels, each under the
// main form's caption for it. Any record is safe: a list value outside its
// list prints as "?" and the value.
void print_panels(FILE *out, const s_wave_parameter &p);
