// TEMPORARY placeholder: the waveform dialog is written in its own work.
#include "app.h"

void mnu_param_waveform() {}
void show_waveform_property() {}
void get_waveform_property(s_wave_parameter) {}
void set_waveform_property(s_wave_parameter *) {}
int gc_waveform_preview_click() { return 0; }
int gc_waveform_accept_click() { return 0; }
int gc_waveform_cancel_click() { return 0; }
