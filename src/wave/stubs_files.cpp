// TEMPORARY placeholders so the program links while the file operations are
// being written; the file-operations work deletes this file.
#include "wave.h"

int save_to_tnz(s_wave_parameter, char *) { return 1; }
int load_from_tnz(s_wave_parameter *, char *) { return 1; }
int export_to_wav(SAMPLE *, char *) { return 1; }
