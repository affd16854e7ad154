// The panel lines under the main form's captions.
#include "panels.h"

namespace {

// Prints the caption, then each line as given; an empty list prints the caption alone.
void print_panel(FILE *out, const char *caption, const std::vector<std::string> &lines) {
  std::fprintf(out, "%s\n", caption);
  for (const std::string &line : lines) std::fprintf(out, "%s\n", line.c_str());
}

}  // namespace

// panel_lines() builds every panel's text before anything is printed, and the panels appear in
// this order.
void print_panels(FILE *out, const s_wave_parameter &p) {
  const s_panel_lines l = panel_lines(p);
  print_panel(out, "General Info", l.general);
  print_panel(out, "Wave Form", l.waveform);
  print_panel(out, "Sound Envelope", l.envelope);
  print_panel(out, "Pitch Gradient", l.pitch);
}
