// The generated-sample window: Generate renders wparam into mainsample, draws
// its graph and opens a pop-up with the graph and Play, Export and Close. The
// window owns mainsample from its opening to its closing.
#include "app.h"

namespace {

// Height of the graph's zero line and of one full scale, in rows of bbmp_generate.
const int GRAPH_ZERO_ROW = 150;
const int GRAPH_HALF_HEIGHT = 150;
const int GRAPH_POINTS = 600;

// Signed value of sample i, taking off the player's unsigned bias.
int signed_value(const SAMPLE *s, unsigned long i) {
  if (s->bits == 8) return static_cast<const unsigned char *>(s->data)[i] - 128;
  return static_cast<const unsigned short *>(s->data)[i] - 32768;
}

// Row of a signed value; truncation toward zero as C++ integer division does,
// so -127 lands on row 300, one below the surface, and is clipped.
int graph_row(int value, int full_scale) {
  return GRAPH_ZERO_ROW - GRAPH_HALF_HEIGHT * value / full_scale;
}

void release_mainsample() {
  if (mainsample) destroy_sample(mainsample);
  mainsample = nullptr;
}

SAMPLE *played_sound = nullptr;  // the sound play_current_sound made, while it may sound

const int PATH_BYTES = 1024;

// The export prompt; true when a name was confirmed.
bool choose_export_path(char *path) {
  path[0] = '\0';  // empty: the selector opens in the current directory
  return select_file("Export sound on which name", path, "WAV", PATH_BYTES) != 0;
}

void export_sound(SAMPLE *s, char *path) {
  if (export_to_wav(s, path) != 0) alert_save_failed(path);
}

void alert_no_memory() {
  // Only a failed allocation gets here; the main form carries on.
  alert_box("The sound could not be rendered:", "there is not enough memory for it.", "", "Ok",
            'c');
}

}  // namespace

int gc_main_generate_click() {
  mainsample = generate_sound(wparam);
  if (!mainsample) {
    alert_no_memory();
    return 0;
  }
  draw_generate(mainsample);
  gbmp_wingen_generate.redraw();
  show_generated_sample();
  return 0;
}

void draw_generate(SAMPLE *s) {
  if (!bbmp_generate) return;
  clear_to_color(bbmp_generate, makecol(0, 0, 0));
  hline(bbmp_generate, 0, GRAPH_ZERO_ROW, bbmp_generate->w - 1, makecol(150, 150, 150));
  if (!s || s->len == 0 || !s->data) return;
  int full_scale;
  if (s->bits == 8)
    full_scale = 127;
  else if (s->bits == 16)
    full_scale = 32767;
  else
    return;

  // One sample every `step`, no averaging: 599 segments whatever the length.
  const unsigned long step = s->len / GRAPH_POINTS;
  const int trace = makecol(50, 255, 50);
  int previous = graph_row(signed_value(s, 0), full_scale);
  for (int x = 1; x < GRAPH_POINTS; x++) {
    const int row = graph_row(signed_value(s, x * step), full_scale);
    line(bbmp_generate, x - 1, previous, x, row, trace);
    previous = row;
  }
}

void show_generated_sample() {
  window_object frame("Generated Sound Sample");
  panel_sunken_object button_bar;
  winbutton_object play_button("Play", ' ', false);  // Space plays, wherever the focus is
  winbutton_object export_button("Export", 0, false);
  winbutton_object close_button("Close", 0, true);
  play_button.set_handler(gc_generate_play_click);
  export_button.set_handler(gc_generate_export_click);
  close_button.set_handler(gc_generate_close_click);

  gbmp_wingen_generate.set_bitmap(bbmp_generate);
  gbmp_wingen_generate.redraw();

  dialog window(50);
  window.add(frame, 10, 20, 620, 380);
  window.add(gbmp_wingen_generate, 20, 40, 600, 300);
  window.add(button_bar, 20, 350, 600, 40);
  window.add(play_button, 20, 350, 80, 40);
  window.add(export_button, 100, 350, 80, 40);
  window.add(close_button, 180, 350, 80, 40);
  window.center();
  window.popup();

  // Esc leaves without the Close handler; releasing here too makes every way
  // out free the sample exactly once (Close already set it to null).
  release_mainsample();
}

int gc_generate_play_click() {
  if (mainsample) play_sample(mainsample, gsld_main_volume.position(), 128, 1000, 0);
  return 0;
}

int gc_generate_export_click() {
  char path[PATH_BYTES];
  if (choose_export_path(path)) export_sound(mainsample, path);
  return 0;
}

int gc_generate_close_click() {
  // Destroying the sample also stops a playback of it that is still sounding.
  release_mainsample();
  return 1;
}

void play_current_sound() {
  release_played_sound();  // a sound still playing stops for the new one
  played_sound = generate_sound(wparam);
  if (!played_sound) {
    alert_no_memory();
    return;
  }
  play_sample(played_sound, gsld_main_volume.position(), 128, 1000, 0);
}

void release_played_sound() {
  if (played_sound) destroy_sample(played_sound);
  played_sound = nullptr;
}

void mnu_file_export() {
  char path[PATH_BYTES];
  if (!choose_export_path(path)) return;
  SAMPLE *s = generate_sound(wparam);
  if (!s) {
    alert_no_memory();
    return;
  }
  export_sound(s, path);
  destroy_sample(s);
}
