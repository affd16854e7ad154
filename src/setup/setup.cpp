// The "-setup" screen: choose Allegro's digital and MIDI drivers, try the
// digital one with a short sound, and keep the choice in the configuration
// file the program reads on its next start (see config_place.h).
#include "setup.h"

#include <allegro.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config_place.h"
#include "toolkit.h"

namespace {

// The configuration file this run of the screen reads and saves.
std::string config_file;
const int NO_KEY = -2;  // a read-back value no driver id takes

// A driver's own name; its id's four letters when it has none.
std::string driver_name(int id, const char *ascii_name) {
  if (ascii_name && *ascii_name) return ascii_name;
  char letters[5] = {static_cast<char>(id >> 24), static_cast<char>(id >> 16),
                     static_cast<char>(id >> 8), static_cast<char>(id), '\0'};
  return letters;
}

std::vector<sound_driver_row> digi_rows;
std::vector<sound_driver_row> midi_rows;

// Getters in the form the list component asks for (index -1: the count).
char *row_text(const std::vector<sound_driver_row> &rows, int index, int *count) {
  if (index < 0) {
    if (count) *count = static_cast<int>(rows.size());
    return nullptr;
  }
  if (index >= static_cast<int>(rows.size())) return nullptr;
  return const_cast<char *>(rows[index].name.c_str());
}
char *digi_row_text(int index, int *count) {
  return row_text(digi_rows, index, count);
}
char *midi_row_text(int index, int *count) {
  return row_text(midi_rows, index, count);
}

int row_of(const std::vector<sound_driver_row> &rows, int id) {
  for (size_t i = 0; i < rows.size(); i++)
    if (rows[i].id == id) return static_cast<int>(i);
  return 0;  // Autodetect
}

int id_of(const std::vector<sound_driver_row> &rows, int row) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return rows.front().id;
  return rows[row].id;
}

// The screen's two lists while it runs (the handlers read their choice).
hidden_list_object *digi_list = nullptr;
hidden_list_object *midi_list = nullptr;

// An open list as long as its rows, up to six: the 200-line screen is short.
int visible_rows(const std::vector<sound_driver_row> &rows) {
  return rows.size() < 6 ? static_cast<int>(rows.size()) : 6;
}

// An alert's line fits the 320-pixel screen only when short.
std::string clipped(const char *text) {
  std::string s = text ? text : "";
  return s.size() > 36 ? s.substr(0, 36) : s;
}

// Two rising tones with a fade, 0.4 s: short enough not to annoy, clear
// enough to tell the driver works.
SAMPLE *make_test_sound() {
  const int rate = 22050, length = rate * 4 / 10;
  SAMPLE *s = create_sample(8, 0, rate, length);
  if (!s) return nullptr;
  unsigned char *data = static_cast<unsigned char *>(s->data);
  for (int i = 0; i < length; i++) {
    double t = static_cast<double>(i) / rate;
    double hz = i < length / 2 ? 660.0 : 880.0;
    double fade = 1.0 - static_cast<double>(i % (length / 2)) / (length / 2);
    data[i] =
        static_cast<unsigned char>(128 + std::lround(100 * fade * std::sin(2 * AL_PI * hz * t)));
  }
  return s;
}

int test_click() {
  int id = id_of(digi_rows, digi_list->selected());
  remove_sound();
  if (install_sound(id, MIDI_NONE, nullptr) != 0) {
    std::string reason = clipped(allegro_error);
    alert_box("This driver cannot be started:", reason.c_str(), "", "OK", 0);
    return 0;
  }
  SAMPLE *s = make_test_sound();
  if (s) {
    play_sample(s, 255, 128, 1000, 0);
    rest(s->len * 1000 / s->freq + 100);  // let it finish before the sample goes
    stop_sample(s);
    destroy_sample(s);
  }
  return 0;
}

// Where the choice is kept, as the screen's last hint line words it: a path
// under the home folder starts with "~", a long one shows its end.
std::string config_place_text(const std::string &path) {
  if (path.find('/') == std::string::npos) return "in " + path + " in this folder.";
  std::string shown = path;
  const char *home = std::getenv("HOME");
  size_t home_len = home ? std::strlen(home) : 0;
  if (home_len > 1 && shown.compare(0, home_len, home) == 0 && shown[home_len] == '/')
    shown = "~" + shown.substr(home_len);
  shown = "in " + shown + ".";
  return shown.size() > 36 ? "..." + shown.substr(shown.size() - 33) : shown;
}

int save_click() {
  if (make_config_folder(config_file) != 0 ||
      save_sound_choice(config_file.c_str(), id_of(digi_rows, digi_list->selected()),
                        id_of(midi_rows, midi_list->selected())) != 0) {
    std::string where = clipped(config_place_text(config_file).c_str());
    alert_box("The choice could not be saved", where.c_str(), "(the file cannot be written)", "OK",
              0);
    return 0;
  }
  return 1;
}

}  // namespace

std::vector<sound_driver_row> list_digi_drivers() {
  std::vector<sound_driver_row> rows = {{DIGI_AUTODETECT, "Autodetect"}};
  _DRIVER_INFO *list = (system_driver && system_driver->digi_drivers)
                           ? system_driver->digi_drivers()
                           : _digi_driver_list;
  for (int i = 0; list && list[i].driver; i++) {
    if (list[i].id == DIGI_NONE) continue;  // offered as "None" below
    const DIGI_DRIVER *d = static_cast<const DIGI_DRIVER *>(list[i].driver);
    rows.push_back({list[i].id, driver_name(list[i].id, d->ascii_name)});
  }
  rows.push_back({DIGI_NONE, "None"});
  return rows;
}

std::vector<sound_driver_row> list_midi_drivers() {
  std::vector<sound_driver_row> rows = {{MIDI_AUTODETECT, "Autodetect"}};
  _DRIVER_INFO *list = (system_driver && system_driver->midi_drivers)
                           ? system_driver->midi_drivers()
                           : _midi_driver_list;
  for (int i = 0; list && list[i].driver; i++) {
    if (list[i].id == MIDI_NONE) continue;
    const MIDI_DRIVER *d = static_cast<const MIDI_DRIVER *>(list[i].driver);
    rows.push_back({list[i].id, driver_name(list[i].id, d->ascii_name)});
  }
  rows.push_back({MIDI_NONE, "None"});
  return rows;
}

int save_sound_choice(const char *path, int digi_id, int midi_id) {
  set_config_file(path);
  set_config_id("sound", "digi_card", digi_id);
  set_config_id("sound", "midi_card", midi_id);
  flush_config_file();
  // Allegro does not report a failed write: read the file back to know.
  push_config_state();
  set_config_file(path);
  bool stored = get_config_id("sound", "digi_card", NO_KEY) == digi_id &&
                get_config_id("sound", "midi_card", NO_KEY) == midi_id;
  pop_config_state();
  return stored ? 0 : 1;
}

int setup_main() {
  // The program's dialog colours, given exact palette entries in 8-bit mode.
  static const int colours[8][3] = {{0, 0, 0},       {89, 151, 100}, {162, 200, 169},
                                    {200, 250, 200}, {89, 151, 100}, {120, 225, 150},
                                    {225, 250, 225}, {250, 0, 0}};
  PALETTE palette;
  for (int i = 0; i < PAL_SIZE; i++) palette[i] = default_palette[i];
  for (int i = 0; i < 8; i++)
    palette[i + 1] = {static_cast<unsigned char>(colours[i][0] / 4),
                      static_cast<unsigned char>(colours[i][1] / 4),
                      static_cast<unsigned char>(colours[i][2] / 4), 0};
  set_palette(palette);
  int c[8];
  for (int i = 0; i < 8; i++) c[i] = makecol(colours[i][0], colours[i][1], colours[i][2]);
  set_default_object_colors(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
  gui_mouse_focus = 0;

  // The choice shown first is the one already kept, if any.
  config_file = config_file_path();
  set_config_file(config_file.c_str());
  digi_rows = list_digi_drivers();
  midi_rows = list_midi_drivers();
  hidden_list_object digi(digi_row_text, visible_rows(digi_rows));
  hidden_list_object midi(midi_row_text, visible_rows(midi_rows));
  digi.select(row_of(digi_rows, get_config_id("sound", "digi_card", DIGI_AUTODETECT)));
  midi.select(row_of(midi_rows, get_config_id("sound", "midi_card", MIDI_AUTODETECT)));
  digi_list = &digi;
  midi_list = &midi;

  window_object window("Tonzeka Setup");
  text_object digi_label("Digital sound driver");
  text_object midi_label("MIDI driver");
  text_object test_hint("Test plays a short sound with the");
  text_object test_hint2("digital driver. Save keeps both");
  std::string place = config_place_text(config_file);
  text_object test_hint3(place.c_str());
  winbutton_object test_button("Test");
  winbutton_object save_button("Save");
  winbutton_object exit_button("Exit", 0, true);
  test_button.set_handler(test_click);
  save_button.set_handler(save_click);

  dialog form(20);
  form.add(window, 0, 0, 320, 200);
  form.add(digi_label, 16, 28, 160, 8);
  int first_focus = form.count();
  form.add(digi, 16, 40, 288, 16);
  form.add(midi_label, 16, 68, 88, 8);
  form.add(midi, 16, 80, 288, 16);
  form.add(test_hint, 16, 112, 264, 8);
  form.add(test_hint2, 16, 124, 248, 8);
  form.add(test_hint3, 16, 136, 288, 8);
  form.add(test_button, 16, 164, 88, 24);
  form.add(save_button, 116, 164, 88, 24);
  form.add(exit_button, 216, 164, 88, 24);
  // Esc or Exit leaves without saving; Save leaves after saving.
  form.execute(first_focus);
  digi_list = midi_list = nullptr;
  return 0;
}
