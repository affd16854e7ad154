// TEMPORARY placeholder: the toolkit is written in its own work.
#include "toolkit.h"
