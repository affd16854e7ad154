// The "-setup" sound-hardware setup screen.
#pragma once

#include <string>
#include <vector>

// Runs the setup screen in the current (320 x 200, 8-bit) mode; returns 0 when
// the user leaves it. The choice is kept in the file config_file_path() names.
int setup_main();

// One row of a driver list: Allegro's driver id and the name shown for it.
struct sound_driver_row {
  int id;
  std::string name;
};

// The digital or MIDI drivers that Allegro offers on this system, framed by
// "Autodetect" first and "None" last.
std::vector<sound_driver_row> list_digi_drivers();
std::vector<sound_driver_row> list_midi_drivers();

// Writes digi_card and midi_card of the [sound] section into the
// configuration file at path, keeping its other settings, and reads them
// back. 0 when the file now holds both, 1 when it could not be written.
// The file becomes Allegro's current configuration.
int save_sound_choice(const char *path, int digi_id, int midi_id);
