// Start-up: the dialog look, the shared drawing surfaces, the work buffer and
// the random seed; and the decimal reading of the edit fields.
#include <cctype>
#include <climits>
#include <cstdio>
#include <ctime>

#include "app.h"

namespace {

// Creates a surface filled with one colour; reports on stderr when it fails.
bool make_surface(BITMAP **surface, const char *name, int w, int h, int color) {
  *surface = create_bitmap(w, h);
  if (!*surface) {
    std::fprintf(stderr, "tonzeka: not enough memory for the %d x %d surface %s\n", w, h, name);
    return false;
  }
  clear_to_color(*surface, color);
  return true;
}

}  // namespace

bool init_gui() {
  set_default_object_colors(makecol(0, 0, 0), makecol(89, 151, 100), makecol(162, 200, 169),
                            makecol(200, 250, 200), makecol(89, 151, 100), makecol(120, 225, 150),
                            makecol(225, 250, 225), makecol(250, 0, 0));
  gui_mouse_focus = 0;  // focus moves on click or key only, not with the pointer

  int black = makecol(0, 0, 0), panel = makecol(225, 225, 225);
  if (!make_surface(&bbmp_waveform, "bbmp_waveform", 200, 100, black) ||
      !make_surface(&bbmp_envelope, "bbmp_envelope", 200, 100, black) ||
      !make_surface(&bbmp_pitch, "bbmp_pitch", 200, 100, black) ||
      !make_surface(&bbmp_generate, "bbmp_generate", 600, 300, black) ||
      !make_surface(&bbmp_waveforminfo, "bbmp_waveforminfo", 220, 110, panel) ||
      !make_surface(&bbmp_envelopeinfo, "bbmp_envelopeinfo", 220, 110, panel) ||
      !make_surface(&bbmp_pitchinfo, "bbmp_pitchinfo", 220, 110, panel) ||
      !make_surface(&bbmp_generalinfo, "bbmp_generalinfo", 140, 350, panel))
    return false;

  if (!allocate_wcontain()) {
    std::fprintf(stderr, "tonzeka: not enough memory for the work buffer\n");
    return false;
  }
  wave_srand(static_cast<unsigned int>(std::time(nullptr)));
  return true;
}

long read_decimal(const char *text) {
  if (!text) return 0;
  const unsigned char *s = reinterpret_cast<const unsigned char *>(text);
  while (*s == ' ' || *s == '\t') ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  long value = 0;
  for (; std::isdigit(*s); ++s) {
    int digit = *s - '0';
    // Saturate rather than overflow on absurdly long digit strings.
    if (value > (LONG_MAX - digit) / 10) return negative ? LONG_MIN : LONG_MAX;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

long read_clamped(const edittext_object &field, long low, long high, long under) {
  long v = read_decimal(field.get_text());
  if (v > high) return high;
  if (v < low) return under;
  return v;
}

void show_number(edittext_object &field, long value) {
  char text[16];
  std::snprintf(text, sizeof text, "%ld", value);
  field.set_text(text);
}
