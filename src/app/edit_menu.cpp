// The main form's edit history and what hangs on it: Undo and Redo, the
// record's unsaved state with the question before leaving, and the file's
// name in the window title.
#include <string>

#include "app.h"

s_edit_history whistory;

namespace {

std::string current_file;  // name of the file last opened or saved, "" before any
std::string tnz_folder;    // its folder, with a trailing '/'; "" before any

}  // namespace

std::string window_title(const std::string &file_name, bool unsaved) {
  if (file_name.empty()) return "Tonzeka";
  return "Tonzeka - " + file_name + (unsaved ? "*" : "");
}

void update_window_title() {
  set_window_title(window_title(current_file, wparam_unsaved()).c_str());
}

void start_history() {
  history_clear(&whistory, wparam);
  current_file.clear();
  update_window_title();
}

void record_change(const s_wave_parameter &before) {
  history_record(&whistory, before, wparam);
  update_window_title();
}

void mark_saved(const char *path) {
  history_mark_saved(&whistory, wparam);
  if (path) {
    std::string p(path);
    size_t slash = p.rfind('/');
    current_file = slash == std::string::npos ? p : p.substr(slash + 1);
    tnz_folder = slash == std::string::npos ? "" : p.substr(0, slash + 1);
  } else {
    current_file.clear();
  }
  update_window_title();
}

bool wparam_unsaved() {
  return history_unsaved(whistory, wparam);
}

const char *last_tnz_folder() {
  return tnz_folder.c_str();
}

bool can_undo() {
  return history_can_undo(whistory);
}
bool can_redo() {
  return history_can_redo(whistory);
}

void mnu_edit_undo() {
  if (!history_undo(&whistory, &wparam)) return;
  refresh_main_form();
  update_window_title();
}

void mnu_edit_redo() {
  if (!history_redo(&whistory, &wparam)) return;
  refresh_main_form();
  update_window_title();
}

int confirm_leave() {
  if (!wparam_unsaved()) return 1;
  switch (alert_box3("The sound has unsaved changes.", "", "", "Save", "Discard", "Cancel", 's',
                     'd', 'c')) {
    case 1:
      return save_tnz_flow() ? 1 : 0;
    case 2:
      return 1;
    default:
      return 0;
  }
}
