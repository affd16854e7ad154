// The entry point: Allegro, then either the sound-hardware setup screen
// ("-setup" as the first argument) or the program itself.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app.h"
#include "config_place.h"
#include "launch.h"
#include "setup.h"

namespace {

// Allegro leaves its error text empty when no system driver starts, which
// on this system means that no X display could be opened.
void report_no_allegro() {
  if (allegro_error[0] != '\0') {
    std::fprintf(stderr, "tonzeka: cannot initialise Allegro: %s\n", allegro_error);
    return;
  }
  const char *display = std::getenv("DISPLAY");
  if (!display || !*display)
    std::fprintf(stderr,
                 "tonzeka: cannot initialise Allegro: no X display could be opened "
                 "(DISPLAY is not set)\n");
  else
    std::fprintf(stderr,
                 "tonzeka: cannot initialise Allegro: the X display \"%s\" could not be "
                 "opened (check DISPLAY)\n",
                 display);
}

// Allegro's X11 keyboard set-up takes the user's whole locale; the keyboard
// keeps its character types, every number keeps the decimal point.
void keep_decimal_point() {
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace

int main(int argc, char *argv[]) {
  if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
    report_no_allegro();
    return 1;
  }
  // The setup screen keeps its choice where Allegro does not look by itself:
  // the current folder's allegro.cfg, else the user's. Without either file
  // Allegro's own search stands.
  std::string config = config_file_path();
  if (exists(config.c_str())) set_config_file(config.c_str());
  if (install_timer() != 0) {
    std::fprintf(stderr, "tonzeka: cannot install the timer: %s\n", allegro_error);
    return 1;
  }
  // Without a sound device the program runs on silently: the "none" drivers
  // accept samples and play nothing.
  if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) != 0)
    install_sound(DIGI_NONE, MIDI_NONE, nullptr);
  if (install_keyboard() != 0) {
    std::fprintf(stderr, "tonzeka: cannot install the keyboard: %s\n", allegro_error);
    return 1;
  }
  // No mouse is not fatal: every dialog can be driven from the keyboard.
  install_mouse();

  if (argc > 1 && std::strcmp(argv[1], "-setup") == 0) {
    set_window_title("Tonzeka Setup");
    set_color_depth(8);
    if (set_gfx_mode(GFX_SAFE, 320, 200, 0, 0) != 0) {
      std::fprintf(stderr, "tonzeka: cannot set the 320 x 200 setup mode: %s\n", allegro_error);
      return 1;
    }
    keep_decimal_point();
    setup_main();
    return 0;
  }

  update_window_title();
  set_color_depth(16);
  int driver = choose_graphics_driver(argc, argv, get_config_string("graphics", "mode", nullptr));
  if (set_gfx_mode(driver, 640, 480, 0, 0) != 0) {
    std::fprintf(stderr, "tonzeka: cannot set the 640 x 480 mode in 16-bit colour: %s\n",
                 allegro_error);
    return 1;
  }

  keep_decimal_point();
  // Before the record and the surfaces exist: the intro touches neither.
  show_intro();

  reset_wave_parameter(&wparam);
  if (!init_gui()) return 1;
  show_mainform();
  allegro_exit();
  return 0;
}
END_OF_MAIN()
