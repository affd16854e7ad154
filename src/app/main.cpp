// TEMPORARY placeholder: start-up is written with the main form.
#include "app.h"

int main() { return 0; }
END_OF_MAIN()
