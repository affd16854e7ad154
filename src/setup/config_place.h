// Where Allegro's configuration file (the sound choice, the screen default)
// is kept: "allegro.cfg" in the current folder when one is there, otherwise
// the user's own under the XDG configuration folder.
#pragma once

#include <string>

// The choice without touching the system: local_exists tells whether the
// current folder holds "allegro.cfg"; xdg_config_home and home are the
// environment's values (null or empty when unset). Without either a relative
// XDG folder or a home, only the current folder is left.
std::string config_file_for(bool local_exists, const char *xdg_config_home, const char *home);

// The same with the current folder and environment of this process.
std::string config_file_path();

// Creates the folders above path that do not exist yet (like mkdir -p of its
// folder). 0 when they all exist afterwards, 1 otherwise.
int make_config_folder(const std::string &path);
