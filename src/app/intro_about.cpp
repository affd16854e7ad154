// TEMPORARY placeholder: the intro and about screens are written in their own work.
#include "app.h"

void show_intro() {}
void do_dissolve_animation(BITMAP *, BITMAP *) {}
void show_about() {}
void mnu_help_about() {}
