// TEMPORARY placeholder: the setup screen is written in its own work.
#include "setup.h"

int setup_main() { return 0; }
