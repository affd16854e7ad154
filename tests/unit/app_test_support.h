// Helpers shared by the program's unit tests: Allegro without a display, and
// the program's surfaces as memory bitmaps.
#pragma once

#include <cerrno>
#include <cstdlib>

#include "app.h"

// Allegro with no system driver needs no display; drawings then go to 16-bit
// memory bitmaps, as on the program's screen.
inline bool start_headless_allegro() {
  if (!system_driver && install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return false;
  set_color_depth(16);
  return true;
}

// The preview graphs, the text panels and the work buffer, made once for
// the whole test program as start-up makes them.
inline bool make_preview_surfaces() {
  for (BITMAP **s : {&bbmp_waveform, &bbmp_envelope, &bbmp_pitch})
    if (!*s) *s = create_bitmap(200, 100);
  for (BITMAP **s : {&bbmp_waveforminfo, &bbmp_envelopeinfo, &bbmp_pitchinfo})
    if (!*s) *s = create_bitmap(220, 110);
  if (!bbmp_generalinfo) bbmp_generalinfo = create_bitmap(140, 350);
  return bbmp_waveform && bbmp_envelope && bbmp_pitch && bbmp_waveforminfo && bbmp_envelopeinfo &&
         bbmp_pitchinfo && bbmp_generalinfo && allocate_wcontain();
}
