// What the program needs to start from any folder: its picture datafile,
// and the screen it asks for.
#pragma once

#include <string>
#include <vector>

// Where the picture datafile may be, in the order tried: the current folder,
// beside the executable, then ../share/tonzeka relative to it (an install
// under any prefix). exe_path is the executable's full path (may be empty).
std::vector<std::string> datafile_candidates(const std::string &exe_path);

// The first candidate that exists for this process; "tnzdata.dat" when none.
std::string find_datafile();

// The graphics driver for the 640 x 480 screen: "-window" or "-fullscreen"
// among the arguments after argv[0] (the last one given wins), else the
// [graphics] mode setting ("window", "fullscreen", or "auto" for Allegro's
// choice; config_mode may be null), else Allegro's automatic choice.
int choose_graphics_driver(int argc, const char *const argv[], const char *config_mode);
