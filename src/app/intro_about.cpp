// The intro shown once at start-up (three pictures brought in by a dissolve,
// then the title screen that waits for Enter) and the about box of Help, About.
#include <string>

#include "app.h"
#include "launch.h"

namespace {

const int IMAGE_W = 640;  // both intro images cover the whole screen
const int IMAGE_H = 480;
const int PICTURE_W = 320;  // the part of a datafile picture that is shown
const int PICTURE_H = 240;
const int DISSOLVE_FRAMES = 16;

const char *const PROGRAM_VERSION = "1.2.0";
const char *const TOOLKIT_CAPTION = "Dialog Toolkit, a GUI extension of the game library";

// The datafile's three pictures, or none when any of them is missing: a
// half-filled intro would look broken, a picture-less one only plain.
bool has_pictures(const DATAFILE *data) {
  if (!data) return false;
  for (int i = 0; i < 3; i++)
    if (data[i].type != DAT_BITMAP) return false;  // DAT_END stops here too
  return true;
}

// The top-left 320 x 240 of a picture; blit clips a smaller one by itself.
void put_picture(const DATAFILE *data, int index, BITMAP *target, int x, int y) {
  if (has_pictures(data))
    blit(static_cast<BITMAP *>(data[index].dat), target, 0, 0, x, y, PICTURE_W, PICTURE_H);
}

// Light grey on opaque black, so a wider caption hides a narrower one.
void intro_text(BITMAP *target, const char *text, int y) {
  textout_centre_ex(target, font, text, 320, y, makecol(225, 225, 225), makecol(0, 0, 0));
}

}  // namespace

int dissolve_phase(int frame) {
  // 7 and 16 are coprime, so 16 steps of 7 visit every phase once.
  return (frame * 7) % DISSOLVE_FRAMES;
}

void dissolve_frame(BITMAP *shown, BITMAP *next, int phase) {
  int c = phase % 4, r = phase / 4;
  for (int y = r; y < IMAGE_H; y += 4)
    for (int x = c; x < IMAGE_W; x += 4) putpixel(shown, x, y, getpixel(next, x, y));
}

void do_dissolve_animation(BITMAP *shown, BITMAP *next) {
  for (int frame = 0; frame < DISSOLVE_FRAMES; frame++) {
    dissolve_frame(shown, next, dissolve_phase(frame));
    blit(shown, screen, 0, 0, 0, 0, IMAGE_W, IMAGE_H);
    rest(10);
  }
}

void show_intro() {
  BITMAP *shown = create_bitmap(IMAGE_W, IMAGE_H);
  BITMAP *next = create_bitmap(IMAGE_W, IMAGE_H);
  if (!shown || !next) {
    // Without memory for the images the program still starts, only plainer.
    if (shown) destroy_bitmap(shown);
    if (next) destroy_bitmap(next);
    clear_to_color(screen, makecol(0, 0, 0));
    return;
  }
  int black = makecol(0, 0, 0);
  clear_to_color(shown, black);
  clear_to_color(next, black);

  intro_text(shown, "This software is powered by", 240);
  blit(shown, screen, 0, 0, 0, 0, IMAGE_W, IMAGE_H);

  DATAFILE *data = load_datafile(find_datafile().c_str());
  rest(1500);

  put_picture(data, 0, next, 160, 120);
  intro_text(next, "Video Game Library", 380);
  do_dissolve_animation(shown, next);
  rest(2000);

  put_picture(data, 1, next, 160, 120);
  intro_text(next, TOOLKIT_CAPTION, 380);
  do_dissolve_animation(shown, next);
  rest(2000);

  clear_to_color(next, black);
  do_dissolve_animation(shown, next);
  rest(500);

  put_picture(data, 2, shown, 160, 80);
  intro_text(shown, "The Tonzeka developers", 340);
  intro_text(shown, "For more information see", 430);
  intro_text(shown, "README.md, which comes with Tonzeka", 440);
  intro_text(shown, "Push Enter to start", 470);
  blit(shown, screen, 0, 0, 0, 0, IMAGE_W, IMAGE_H);

  // Keys typed earlier are still buffered, so an early Enter ends this at
  // once; every other key, the keypad's Enter too, is read and dropped.
  while ((readkey() >> 8) != KEY_ENTER) {
  }

  clear_to_color(screen, black);
  destroy_bitmap(shown);
  destroy_bitmap(next);
  if (data) unload_datafile(data);
}

void show_about() {
  s_wave_parameter defaults;
  reset_wave_parameter(&defaults);
  std::string version = std::string("Version ") + PROGRAM_VERSION + ", file ver. " +
                        std::string(defaults.signature, sizeof defaults.signature);

  window_object window;  // no title: a plain raised frame
  centerd_text_object name("Tonzeka");
  text_object version_line(version.c_str());
  text_object release_date("December 24 2005");
  text_object by_line("Made by the Tonzeka developers");
  text_object contact_heading("Questions and reports:");
  text_object contact_address("see the project's README");
  text_object web_heading("More information:");
  text_object web_address("README.md, shipped with Tonzeka");

  // Sizes as the layout gives them; a label draws its whole text whatever its
  // width, and the window bounds the box for centring.
  dialog box(50);
  box.add(window, 170, 90, 280, 190);
  box.add(name, 310, 110, 70, 10);
  box.add(version_line, 180, 130, 104, 8);
  box.add(release_date, 180, 150, 104, 8);
  box.add(by_line, 180, 170, 144, 8);
  box.add(contact_heading, 180, 200, 112, 8);
  box.add(contact_address, 190, 220, 128, 8);
  box.add(web_heading, 180, 240, 120, 8);
  box.add(web_address, 190, 260, 248, 8);

  box.center();
  // No button: only Esc ends it.
  box.popup();
}

void mnu_help_about() {
  show_about();
}
