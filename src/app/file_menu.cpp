// TEMPORARY placeholder: the File menu flows are written in their own work.
#include "app.h"

void mnu_file_new() {}
void mnu_file_open() {}
void mnu_file_save() {}
