// TEMPORARY placeholder: the generated-sample window is written in its own work.
#include "app.h"

int gc_main_generate_click() { return 0; }
void draw_generate(SAMPLE *) {}
void show_generated_sample() {}
int gc_generate_play_click() { return 0; }
int gc_generate_export_click() { return 0; }
int gc_generate_close_click() { return 1; }
