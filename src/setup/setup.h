// The "-setup" sound-hardware setup screen.
#pragma once

// Runs the setup screen in the current (320 x 200, 8-bit) mode; returns when
// the user leaves it. The choice is kept in "allegro.cfg" in the current folder.
int setup_main();
