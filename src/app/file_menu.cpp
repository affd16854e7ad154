// The File menu: New, Open Tnz and Save Tnz on the global record, each ending
// with the main-form refresh when it changed or saved the record; New and
// Open are steps of the edit history, and the selectors start in the folder
// of the file last opened or saved.
#include <cstring>
#include <string>

#include "app.h"

namespace {

const int PATH_BYTES = 1024;

// An empty path makes the selector open in the current directory.
void start_in_last_folder(char *path) {
  std::strncpy(path, last_tnz_folder(), PATH_BYTES - 1);
  path[PATH_BYTES - 1] = '\0';
}

}  // namespace

void alert_save_failed(const char *path) {
  alert_box("An Error occured when attempting to save ", path, "", "Ok", 'c');
}

void mnu_file_new() {
  const s_wave_parameter before = wparam;
  reset_wave_parameter(&wparam);
  refresh_main_form();
  record_change(before);
  mark_saved(nullptr);
}

void mnu_file_open() {
  char path[PATH_BYTES];
  start_in_last_folder(path);
  if (!select_file("Select a file to LOAD", path, "TNZ", sizeof path)) return;
  // Load into a copy so that no failure, however partial, can touch wparam.
  s_wave_parameter loaded = wparam;
  if (load_from_tnz(&loaded, path) != 0) {
    const std::string first = std::string("Error loading :") + path;
    alert_box(first.c_str(), "The TNZ file is not the same version",
              "or it is simply not a valid TNZ file", "Ok", 'c');
    return;
  }
  // Taken as stored, not validated: Save after Open gives back every byte,
  // and the panels and the renderer are safe for any record.
  const s_wave_parameter before = wparam;
  wparam = loaded;
  refresh_main_form();
  record_change(before);
  mark_saved(path);
}

bool save_tnz_flow() {
  char path[PATH_BYTES];
  start_in_last_folder(path);
  if (!select_file("SAVE file on which name", path, "TNZ", sizeof path)) return false;
  if (save_to_tnz(wparam, path) != 0) {
    alert_save_failed(path);
    return false;
  }
  refresh_main_form();
  mark_saved(path);
  return true;
}

void mnu_file_save() {
  save_tnz_flow();
}
