// TEMPORARY placeholder: the envelope and pitch dialogs are written in their own work.
#include "app.h"

s_curve_point winenvvar[8];
s_curve_point winpitvar[8];
void mnu_param_envelope() {}
void show_envelope_property() {}
void get_envelope_property(s_wave_parameter) {}
void set_envelope_property(s_wave_parameter *) {}
void move_envelope_point(int, s_wave_parameter *) {}
int gc_envelope_pointgeneric_click(int) { return 0; }
int gc_envelope_pointA_click() { return 0; }
int gc_envelope_pointB_click() { return 0; }
int gc_envelope_pointC_click() { return 0; }
int gc_envelope_pointD_click() { return 0; }
int gc_envelope_pointE_click() { return 0; }
int gc_envelope_pointF_click() { return 0; }
int gc_envelope_pointG_click() { return 0; }
int gc_envelope_pointH_click() { return 0; }
int gc_envelope_preview_click() { return 0; }
int gc_envelope_accept_click() { return 0; }
int gc_envelope_cancel_click() { return 1; }
void mnu_param_pitch() {}
void show_pitch_property() {}
void get_pitch_property(s_wave_parameter) {}
void set_pitch_property(s_wave_parameter *) {}
void move_pitch_point(int, s_wave_parameter *) {}
int gc_pitch_pointgeneric_click(int) { return 0; }
int gc_pitch_pointA_click() { return 0; }
int gc_pitch_pointB_click() { return 0; }
int gc_pitch_pointC_click() { return 0; }
int gc_pitch_pointD_click() { return 0; }
int gc_pitch_pointE_click() { return 0; }
int gc_pitch_pointF_click() { return 0; }
int gc_pitch_pointG_click() { return 0; }
int gc_pitch_pointH_click() { return 0; }
int gc_pitch_preview_click() { return 0; }
int gc_pitch_accept_click() { return 0; }
int gc_pitch_cancel_click() { return 1; }
