// TEMPORARY placeholder: the settings dialog is written in its own work.
#include "app.h"

void mnu_param_setting() {}
void show_setting_property() {}
void get_setting_property(s_wave_parameter) {}
void set_setting_property(s_wave_parameter *) {}
int gc_setting_accept_click() { return 0; }
