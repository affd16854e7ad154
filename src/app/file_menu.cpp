// The File menu: New, Open Tnz and Save Tnz on the global record, each ending
// with the main-form refresh when it changed or saved the record.
#include <string>

#include "app.h"

namespace {

const int PATH_BYTES = 1024;

}  // namespace

void alert_save_failed(const char *path) {
  alert_box("An Error occured when attempting to save ", path, "", "Ok", 'c');
}

void mnu_file_new() {
  reset_wave_parameter(&wparam);
  refresh_main_form();
}

void mnu_file_open() {
  char path[PATH_BYTES] = "";  // empty: the selector opens in the current directory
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
  wparam = loaded;
  refresh_main_form();
}

void mnu_file_save() {
  char path[PATH_BYTES] = "";
  if (!select_file("SAVE file on which name", path, "TNZ", sizeof path)) return;
  if (save_to_tnz(wparam, path) != 0) {
    alert_save_failed(path);
    return;
  }
  refresh_main_form();
}
