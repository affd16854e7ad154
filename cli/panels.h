// The main form's four text panels as lines of text, for tnzrender --info.
#pragma once

#include <tonzeka.h>

#include <cstdio>

// Prints the general, waveform, envelope and pitch panels, each under the
// main form's caption for it. Any record is safe: a list value outside its
// list prints as "?" and the value.
void print_panels(FILE *out, const tnz_record &p);
